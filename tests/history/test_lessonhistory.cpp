// The answer history seen from the screens: the drills record a lesson, a practice lesson goes
// to the history but not to the grade book, a deleted learner's answers go with them, and a
// history that cannot be used is told once while the lessons and the grade book go on.

#include "../writing/strokes.h"
#include "filepermissions.h"
#include "history/answerhistory.h"
#include "history/lessonlog.h"
#include "history/practice.h"
#include "programfolder.h"
#include "reading/readingdrill.h"
#include "results/gradebookdialog.h"
#include "results/learnerdialog.h"
#include "results/scorescreen.h"
#include "shell/layout.h"
#include "showpainted.h"
#include "writing/writingdrill.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// One problem-set entry. position is 1-based and, with length, marks the reading inside the
// sentence: for かわであそぶ, position 1 and length 2 give かわ.
struct Problem {
    const char16_t *sentence;
    const char16_t *kanji;
    qint16 position;
    qint16 length;
};

// Ten problems with ten different sentences, so that the sentence shown names its entry.
const Problem problems[10] = {
    {u"かわであそぶ", u"川", 1, 2}, {u"やまにのぼる", u"山", 1, 2},
    {u"あおいそら", u"空", 4, 2},   {u"きょうははれ", u"今日", 1, 3},
    {u"はなをみる", u"花", 1, 2},   {u"よるのほし", u"星", 4, 2},
    {u"たけうま", u"竹", 1, 2},     {u"あめがふる", u"雨", 1, 2},
    {u"いしをなげる", u"石", 1, 2}, {u"ひろいうみ", u"海", 4, 2},
};

// The answer typed for every missed question, so the history's typed field and the expected lines
// can be matched against it.
const QString wrong = QStringLiteral("ちがう");
// Indexes into problems, not into the lesson's asking order: やま, はな and あめ. Three missed out of
// ten is what the tests expect as the 70 point grade book record.
const QList<int> missed_entries = {1, 4, 7};

// mid() is 0-based, so the 1-based position is lowered by one. For entry 2, あおいそら with position 4
// and length 2 gives mid(3, 2) = そら.
QString reading_of(int entry) {
    return QString::fromUtf16(problems[entry].sentence)
        .mid(problems[entry].position - 1, problems[entry].length);
}

// A program folder with the grade book in use and the ten problems loaded for a drill.
void set_up(ProgramFolder &folder, bool writing) {
    // Entry i of the state is problem i, until a practice lesson moves entries about.
    SharedState &state = folder.state;
    state.grade_book_in_use = true;
    state.writing_mode = writing;
    // last_index is inclusive, so 9 means the ten entries 0..9.
    state.last_index = 9;
    // The kanji goes only into the answer list of the chosen drill. The other list is left as the
    // folder gave it.
    for (int i = 0; i < 10; ++i) {
        state.sentences[i] = QString::fromUtf16(problems[i].sentence);
        (writing ? state.answers_for_writing : state.answers_for_reading)[i] =
            QString::fromUtf16(problems[i].kanji);
        state.word_positions[i] = problems[i].position;
        state.word_lengths[i] = problems[i].length;
    }
    // The text after the comma is the problem set's name, which the records carry as test1.ka6.
    state.lesson_description = writing ? u"かく,test1"_qs : u"よむ,test1"_qs;
    state.font_name = u"ＭＳ 明朝"_qs;
}

// The entry whose sentence is set up with this text.
int entry_of(const QString &sentence) {
    // Linear search over the ten fixed sentences. It returns -1 for a sentence that is not one of
    // them.
    for (int i = 0; i < 10; ++i)
        if (QString::fromUtf16(problems[i].sentence) == sentence)
            return i;
    return -1;
}

// A reading lesson of the set up problem set, each entry answered right unless listed as missed;
// returns the entries in the order they were asked.
QList<int> read_lesson(ProgramFolder &folder, const QList<int> &missed) {
    // The drill is created with new and deletes itself on close, so the QPointer turns null once
    // the lesson has ended and the deferred delete has run.
    auto *drill = new ReadingDrill(folder.context);
    const QPointer<ReadingDrill> alive = drill;
    drill->setAttribute(Qt::WA_DeleteOnClose);
    drill->show();
    QList<int> asked;
    // The count comes from the state, so a practice lesson of three asks three questions and a
    // full lesson asks ten.
    for (int k = 0; k < lesson_question_count(folder.state); ++k) {
        // The drill's label shows the shown sentence, not the stored one, so the entry is looked
        // up in shown_sentences. If several entries match, the last one wins.
        const QString shown = drill->findChild<QLabel *>(u"sentence_label"_qs)->text();
        int entry = -1;
        for (int i = 0; i <= folder.state.last_index; ++i)
            if (folder.state.shown_sentences[i] == shown)
                entry = i;
        asked.append(entry);
        // The stored sentence leads back to the problems index, which keeps missed lists working
        // after a practice lesson has moved the entries to the front.
        const int problem = entry_of(folder.state.sentences[entry]);
        auto *answer_box = drill->findChild<QLineEdit *>(u"answer_box"_qs);
        answer_box->clear();
        // The text is delivered as a committed input-method string, as Japanese text arrives from
        // an input method, and not as key clicks.
        QInputMethodEvent typed;
        typed.setCommitString(missed.contains(problem) ? wrong : reading_of(problem));
        QApplication::sendEvent(answer_box, &typed);
        QTest::mouseClick(drill->findChild<QPushButton *>(u"check_button"_qs), Qt::LeftButton);
    }
    // Closing only posts a deferred delete. Flushing it here lets the QPointer show whether the
    // drill really closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only a warning: the answers the caller compares are the real check.
    if (alive)
        qWarning("the reading drill did not close at the end of the lesson");
    return asked;
}

// Opens the history the context's settings name. On failure it warns with the reported problem and
// returns null.
std::unique_ptr<AnswerHistory> open_history(ProgramFolder &folder) {
    QString problem;
    std::unique_ptr<AnswerHistory> history =
        open_answer_history(history_settings(folder.context), &problem);
    if (!history)
        qWarning("the history did not open: %s", qPrintable(problem));
    return history;
}

QList<AnswerRecord> stored(ProgramFolder &folder, const QString &learner) {
    // An absent result (nullopt) from answers() counts as no answers at all.
    return open_history(folder)->answers(learner).value_or(QList<AnswerRecord>{});
}

// The history's answers of a learner as "sentence mark right typed" lines, sorted.
QStringList answers_of(ProgramFolder &folder, const QString &learner) {
    // Absent typed text is written as "-". Sorting removes the asking order from the comparison.
    QStringList lines;
    for (const AnswerRecord &answer : stored(folder, learner))
        lines.append(QStringList{answer.sentence, answer.mark, answer.right ? u"1"_qs : u"0"_qs,
                                 answer.typed.value_or(u"-"_qs)}
                         .join(u' '));
    lines.sort();
    return lines;
}

// A right entry gives ○, 1 and its reading. A missed entry gives ×, 0 and ちがう. The list is sorted
// the same way as answers_of.
QStringList expected_reading_lesson(const QList<int> &missed) {
    QStringList lines;
    for (int i = 0; i < 10; ++i) {
        const bool right = !missed.contains(i);
        lines.append(QStringList{QString::fromUtf16(problems[i].sentence),
                                 right ? u"○"_qs : u"×"_qs, right ? u"1"_qs : u"0"_qs,
                                 right ? reading_of(i) : wrong}
                         .join(u' '));
    }
    lines.sort();
    return lines;
}

// The expected grade book file: CRLF lines in CP932 with the score put in place of %1, so a score
// of 70 gives 70点.
QByteArray record_of_the_lesson(int score) {
    return cp932_bytes(
        u"1\r\n\"\"\r\n\"26/04/02\"\r\n\"１年\"\r\n\"よむ,test1\"\r\n\"%1点\"\r\n"_qs.arg(score));
}

} // namespace

class TestLessonHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reading_lesson_is_recorded();
    void writing_lesson_is_recorded();
    void handwriting_verdict_goes_with_its_question();
    void drills_open_the_history_after_their_first_paint_data();
    void drills_open_the_history_after_their_first_paint();
    void writing_drill_stores_its_verdict_data();
    void writing_drill_stores_its_verdict();
    void nothing_is_recorded_without_the_grade_book();
    void practice_lesson_goes_to_the_history_only();
    void deleted_learner_loses_their_answers_data();
    void deleted_learner_loses_their_answers();
    void unusable_history_is_told_once_data();
    void unusable_history_is_told_once();
};

// Every test paints screens, so the widget style and font faces are fixed once, before any of them
// run.
void TestLessonHistory::initTestCase() {
    QApplication::setStyle(u"Fusion"_qs);
    substitute_font_faces();
}

// With a personal grade book, the answers go under the learner's name. The empty name, the shared
// book, must stay empty.
void TestLessonHistory::reading_lesson_is_recorded() {
    ProgramFolder folder;
    set_up(folder, false);
    folder.state.personal_grade_book = true;
    folder.state.learner_name = u"さくら"_qs;
    read_lesson(folder, missed_entries);

    QCOMPARE(answers_of(folder, u"さくら"_qs), expected_reading_lesson(missed_entries));
    QCOMPARE(answers_of(folder, QString()), QStringList{}); // not the shared book's
    // Which entry the first record holds is read from its sentence and not assumed, and its
    // per-entry fields are checked against that entry.
    const AnswerRecord first = stored(folder, u"さくら"_qs).first();
    QCOMPARE(first.drill, DrillKind::Reading);
    QVERIFY(!first.practice);
    QCOMPARE(first.problem_file, u"test1.ka6"_qs);
    // The record's date is the services' date, not the machine's clock.
    QCOMPARE(first.answered_at.date(), folder.services.date);
    const int entry = entry_of(first.sentence);
    QCOMPARE(first.answer, QString::fromUtf16(problems[entry].kanji));
    QCOMPARE(first.word_position, problems[entry].position);
    QCOMPARE(first.word_length, problems[entry].length);
    // The reading drill has no handwriting check, so no verdict is stored.
    QVERIFY(!first.handwriting_verdict);

    // The score screen learns which were missed.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(folder.state.missed[i], missed_entries.contains(i));
    // No message must be shown when the history works.
    QVERIFY(folder.services.messages.isEmpty());
}

// Without personal_grade_book, these answers belong to the shared book, the empty learner name.
void TestLessonHistory::writing_lesson_is_recorded() {
    ProgramFolder folder;
    set_up(folder, true);
    // o: ○, x: ×, p: ○ after looking at the model, n: next without grading.
    const QString grades = u"oxopnoooxo"_qs;
    auto *drill = new WritingDrill(folder.context);
    drill->setAttribute(Qt::WA_DeleteOnClose);
    drill->show();
    for (int k = 0; k < 10; ++k) {
        // The grade letter is found by the problem shown, because grades is indexed by entry and
        // not by asking order.
        const int entry = entry_of(drill->sentence_label->text());
        const QChar grade = grades[entry];
        // For p, the model is looked at before checking, so a ○ given afterwards is not a right
        // answer.
        if (grade == u'p')
            QTest::mouseClick(drill->practice_button, Qt::LeftButton);
        QTest::mouseClick(drill->check_button, Qt::LeftButton);
        // For n, no grade button is clicked and the drill moves on to the next question.
        if (grade != u'n')
            QTest::mouseClick(grade == u'x' ? drill->wrong_button : drill->right_button,
                              Qt::LeftButton);
        QTest::mouseClick(drill->next_button, Qt::LeftButton);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Ungraded entries leave no record. p keeps its ○ mark but right is 0. typed is always "-",
    // since writing has no typed text.
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        if (grades[i] == u'n')
            continue;
        const bool marked_right = grades[i] != u'x';
        expected.append(QStringList{QString::fromUtf16(problems[i].sentence),
                                    marked_right ? u"○"_qs : u"×"_qs,
                                    grades[i] == u'o' ? u"1"_qs : u"0"_qs, u"-"_qs}
                            .join(u' '));
    }
    expected.sort();
    QCOMPARE(answers_of(folder, QString()), expected);
    QCOMPARE(stored(folder, QString()).first().drill, DrillKind::Writing);
    // Missed: ×, ○ after the model, and the one left ungraded.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(folder.state.missed[i], grades[i] != u'o');
}

// Drives LessonLog directly: a verdict set for a question belongs only to that question's graded
// record, and it is used once.
void TestLessonHistory::handwriting_verdict_goes_with_its_question() {
    ProgramFolder folder;
    set_up(folder, true);
    {
        // The log is scoped so that it is gone before the history is read.
        LessonLog log(folder.context);
        log.set_handwriting_verdict(3, u"よく書けました"_qs);
        log.writing_graded(3, true, true);
        log.writing_graded(4, false, false); // no verdict of its own
        log.set_handwriting_verdict(5, u"画数がちがうよ"_qs);
        log.writing_graded(6, true, true); // the verdict of 5 is not 6's
    }
    QMap<QString, std::optional<QString>> verdicts;
    for (const AnswerRecord &answer : stored(folder, QString()))
        verdicts[answer.sentence] = answer.handwriting_verdict;
    QCOMPARE(verdicts.value(QString::fromUtf16(problems[3].sentence)), u"よく書けました"_qs);
    QCOMPARE(verdicts.value(QString::fromUtf16(problems[4].sentence)), std::nullopt);
    QCOMPARE(verdicts.value(QString::fromUtf16(problems[6].sentence)), std::nullopt);
    // Entries 3, 4 and 6 were graded. Entry 5 had a verdict but was never graded, so it has no
    // record.
    QCOMPARE(verdicts.size(), 3);
}

void TestLessonHistory::drills_open_the_history_after_their_first_paint_data() {
    QTest::addColumn<bool>("writing");
    QTest::newRow("reading drill") << false;
    QTest::newRow("writing drill") << true;
}

// Opening the history makes its file (or its journal files): not in the drill's opening, but
// right after its first paint.
void TestLessonHistory::drills_open_the_history_after_their_first_paint() {
    QFETCH(bool, writing);
    ProgramFolder folder;
    set_up(folder, writing);
    const QString file = folder.path(history_file_name);
    QVERIFY(!QFile::exists(file));
    // Held in a unique_ptr without WA_DeleteOnClose, so the drill lives until the test ends.
    std::unique_ptr<QWidget> drill;
    if (writing)
        drill = std::make_unique<WritingDrill>(folder.context);
    else
        drill = std::make_unique<ReadingDrill>(folder.context);
    // Constructing the drill must not yet touch the history file.
    QVERIFY(!QFile::exists(file));
    QVERIFY(show_painted(*drill));
    // QTRY_VERIFY waits, because the history is opened some time after the first paint and not
    // within show_painted itself.
    QTRY_VERIFY(QFile::exists(file));
    QVERIFY(folder.services.messages.isEmpty());
}

void TestLessonHistory::writing_drill_stores_its_verdict_data() {
    QTest::addColumn<bool>("check_on");
    QTest::addColumn<bool>("marked_right");
    QTest::newRow("checked, graded ○") << true << true;
    QTest::newRow("checked, graded ×") << true << false;
    QTest::newRow("check turned off") << false << true;
}

void TestLessonHistory::writing_drill_stores_its_verdict() {
    QFETCH(bool, check_on);
    QFETCH(bool, marked_right);
    ProgramFolder folder;
    set_up(folder, true);
    // The stroke data is put in the program folder under the name the handwriting check reads.
    QVERIFY(
        QFile::copy(QStringLiteral(STROKE_FILE), folder.path(QStringLiteral("kanji-strokes.txt"))));
    auto drill = std::make_unique<WritingDrill>(folder.context);
    drill->show();
    // The check is switched with its checkable menu item before anything is written.
    drill->handwriting_check_item->setChecked(check_on);
    const QString sentence = drill->sentence_label->text();
    // One stroke across the middle: whatever the answer, the check has something to say of it.
    write_kanji(drill->canvas, {{{0.2, 0.5}, {0.8, 0.5}}}, QRectF(drill->canvas->rect()));
    QTest::mouseClick(drill->check_button, Qt::LeftButton);
    const QString shown = drill->verdict_label->text();
    // The verdict label is filled only when the check is on.
    QCOMPARE(shown.isEmpty(), !check_on);
    QTest::mouseClick(marked_right ? drill->right_button : drill->wrong_button, Qt::LeftButton);
    // The drill is destroyed before its single graded answer is read back.
    drill.reset();

    const QList<AnswerRecord> answers = stored(folder, QString());
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().sentence, sentence);
    // The stored verdict is exactly the text shown. With the check off, there is no verdict at
    // all.
    QCOMPARE(answers.first().handwriting_verdict,
             check_on ? std::optional<QString>(shown) : std::nullopt);
}

void TestLessonHistory::nothing_is_recorded_without_the_grade_book() {
    ProgramFolder folder;
    set_up(folder, false);
    // With the grade book off, no history file may be made at all.
    folder.state.grade_book_in_use = false;
    read_lesson(folder, missed_entries);
    QVERIFY(!folder.exists(history_file_name));
    // まちがえた問題だけ still knows what was missed.
    QCOMPARE(missed_count(folder.state), 3);
}

// A graded lesson writes its grade book record. Its practice lesson of the missed entries is
// recorded in the history only.
void TestLessonHistory::practice_lesson_goes_to_the_history_only() {
    ProgramFolder folder;
    set_up(folder, false);
    read_lesson(folder, missed_entries);
    {
        // Painting the score screen is what writes the grade book record. The screen is scoped so
        // that it is gone before the practice drill runs.
        ScoreScreen score(folder.context);
        QVERIFY(show_painted(score));
        QCOMPARE(folder.bytes("kanji26.dat"), record_of_the_lesson(70));
        QVERIFY(score.practice_button->isEnabled());
        QTest::mouseClick(score.practice_button, Qt::LeftButton);
    }
    // The practice button asks the navigator for the reading drill again, with the state turned
    // into a practice lesson of three entries (last_index 2).
    QCOMPARE(folder.navigator.opened.last().id, ScreenId::ReadingDrill);
    QVERIFY(folder.state.practice_lesson);
    QCOMPARE(folder.state.last_index, 2);

    // The three missed ones are やま, はな and あめ; this time only あめ is missed again.
    const QList<int> asked = read_lesson(folder, {7});
    QCOMPARE(asked.size(), 3);
    QCOMPARE(folder.state.right_answers, 2);
    const QList<AnswerRecord> answers = stored(folder, QString());
    // Ten answers of the first lesson and three of the practice.
    QCOMPARE(answers.size(), 13);
    QStringList practised;
    for (const AnswerRecord &answer : answers) {
        if (!answer.practice)
            continue;
        // Practice answers keep the problem file of the lesson they came from.
        QCOMPARE(answer.problem_file, u"test1.ka6"_qs);
        practised.append(answer.sentence + (answer.right ? u" ○"_qs : u" ×"_qs));
    }
    practised.sort();
    QCOMPARE(practised,
             (QStringList{u"あめがふる ×"_qs, u"はなをみる ○"_qs, u"やまにのぼる ○"_qs}));

    ScoreScreen score(folder.context);
    QVERIFY(show_painted(score));
    QCOMPARE(folder.bytes("kanji26.dat"), record_of_the_lesson(70)); // no record of the practice
    // The practice shows no grade book result, but its button stays visible.
    QVERIFY(!score.grade_book());
    QVERIFY(score.grade_book_button->isVisibleTo(&score));
    QCOMPARE(score.your_score_label->text(), u"まちがえた3もんのうち"_qs);
    QCOMPARE(score.score_label->text(), u"2"_qs);
    QCOMPARE(score.points_label->text(), u"もん"_qs);
    QCOMPARE(score.practice_label->text(), u"できたよ！"_qs);
    QVERIFY(score.practice_button->isEnabled()); // あめ is still to be practised
}

void TestLessonHistory::deleted_learner_loses_their_answers_data() {
    QTest::addColumn<bool>("all");
    QTest::newRow("one learner") << false;
    QTest::newRow("every learner") << true;
}

void TestLessonHistory::deleted_learner_loses_their_answers() {
    QFETCH(bool, all);
    ProgramFolder folder;
    folder.state.grade_book_in_use = true;
    // A learner list of two names and an empty grade book file for each learner, as the learner
    // dialog reads them.
    folder.write_cp932("k6siyou.dat", u" 2 \r\nさくら\r\nはると\r\n"_qs);
    folder.write_cp932("k6さくら.dat", u" 0 \r\n"_qs);
    folder.write_cp932("k6はると.dat", u" 0 \r\n"_qs);
    {
        std::unique_ptr<AnswerHistory> history = open_history(folder);
        AnswerRecord answer;
        answer.answered_at = QDateTime(folder.services.date, QTime(9, 0));
        answer.sentence = u"やまにのぼる"_qs;
        answer.answer = u"山"_qs;
        answer.mark = u"×"_qs;
        // One answer each for the two learners and for the shared book, the empty name.
        for (const QString &learner : {u"さくら"_qs, u"はると"_qs, QString()}) {
            answer.learner = learner;
            QVERIFY(history->record(answer));
        }
    }

    LearnerDialog dialog(folder.context);
    dialog.show();
    // Queued reply to the dialog's confirmation question.
    folder.services.answers.enqueue(MessageAnswer::Yes);
    if (all) {
        dialog.delete_all_action->trigger();
    } else {
        dialog.learner_list->setCurrentRow(0); // さくら
        QTest::mouseClick(dialog.delete_button, Qt::LeftButton);
    }
    QVERIFY(!folder.exists("k6さくら.dat"));
    std::unique_ptr<AnswerHistory> history = open_history(folder);
    QCOMPARE(history->answers(u"さくら"_qs)->size(), 0);
    QCOMPARE(history->answers(u"はると"_qs)->size(), all ? 0 : 1);
    // The empty learner name is kept even when every learner is deleted.
    QCOMPARE(history->answers(QString())->size(), 1); // the shared book is nobody's to delete
}

void TestLessonHistory::unusable_history_is_told_once_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("damaged inside") << "pages";
    QTest::newRow("read-only file") << "read-only";
    QTest::newRow("a folder in its place") << "folder";
}

// Each kind of damage must bring exactly one message. The lessons, the score screen and the grade
// book work as usual, and the history file stays byte for byte as it was.
void TestLessonHistory::unusable_history_is_told_once() {
    QFETCH(QString, damage);
    ProgramFolder folder;
    set_up(folder, false);
    const QString file = folder.path(history_file_name);
    if (damage == u"garbage") {
        // A file that is not a database at all.
        folder.write(history_file_name, QByteArray("\x01\x02 not a database ").repeated(500));
    } else if (damage == u"folder") {
        // A directory where the file should be.
        QVERIFY(folder.dir().mkdir(history_file_name));
    } else {
        // A history with enough answers to fill several pages.
        std::unique_ptr<AnswerHistory> history = open_history(folder);
        AnswerRecord answer;
        // The records are dated the day before, so they are not part of the lesson being tested.
        answer.answered_at = QDateTime(folder.services.date.addDays(-1), QTime(9, 0));
        answer.sentence = u"やまにのぼる、かわであそぶ、うみでおよぐ"_qs;
        answer.answer = u"山"_qs;
        answer.mark = u"○"_qs;
        for (int i = 0; i < 300; ++i)
            QVERIFY(history->record(answer));
    }
    if (damage == u"pages") {
        // The second page, the root of the answers' table, overwritten.
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        // Offset 4096 is the start of the second page when the page size is 4096 bytes.
        damaged.seek(4096);
        damaged.write(QByteArray(4096, '\x5A'));
    }
    if (damage == u"read-only")
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Taken after the damage, so any write by the lessons would show as a difference.
    const QByteArray before = folder.bytes(history_file_name);

    {
        const FilePermissionsApply as_any_user;
        read_lesson(folder, missed_entries);
        ScoreScreen score(folder.context);
        QVERIFY(show_painted(score));
        // The next lesson is not told again.
        read_lesson(folder, {});
    }
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(folder.services.messages[0].title, u"がくしゅうの記録"_qs);
    QVERIFY(folder.services.messages[0].text.contains(history_file_name));
    // The lessons went on, the grade book took its record, the history stayed as it was.
    QCOMPARE(folder.state.right_answers, 10);
    // Only the first lesson was scored on a score screen, so the grade book holds its single
    // record of 70 points.
    QCOMPARE(folder.bytes("kanji26.dat"), record_of_the_lesson(70));
    QCOMPARE(folder.bytes(history_file_name), before);
}

QTEST_MAIN(TestLessonHistory)
#include "test_lessonhistory.moc"
