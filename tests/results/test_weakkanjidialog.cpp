/*
 * Checks the weak-kanji dialog: from the answer history of the learner named in the shared state
 * it lists the kanji that learner got wrong, and it can start a practice lesson of those
 * questions. answered() writes each answer into the history through open_answer_history, dated
 * back from the fixture's day, and sakura_and_haruto builds the case most tests share. Tests read
 * the table rows, the empty-or-error label, the start button and the shared state a started lesson
 * leaves.
 */
#include "filepermissions.h"
#include "history/practice.h"
#include "programfolder.h"
#include "results/weakkanjidialog.h"
#include "shell/layout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class TestWeakKanjiDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lists_the_learners_weak_kanji();
    void starts_a_lesson_of_the_missed_questions_data();
    void starts_a_lesson_of_the_missed_questions();
    void nothing_weak_offers_no_lesson();
    void unusable_history_is_said();
};

namespace {

// Answers of the day `days` before the fake today, at nine plus `minute` minutes.
void answered(ProgramFolder &folder, const QString &learner, const QString &sentence,
              const QString &answer, bool right, int days, int minute = 0) {
    QString problem;
    std::unique_ptr<AnswerHistory> history =
        open_answer_history(history_settings(folder.context), &problem);
    // A history that will not open fails the test with the reason the opener gave.
    QVERIFY2(history, qPrintable(problem));
    AnswerRecord record;
    record.learner = learner;
    // For example, days 1 and minute 30 give 09:30 on the day before the fixture's date, as the
    // first table row shows.
    record.answered_at = QDateTime(folder.services.date.addDays(-days), QTime(9, minute));
    record.problem_file = u"６年の漢字05.ka6"_qs;
    record.sentence = sentence;
    record.answer = answer;
    record.word_position = 1;
    record.word_length = 2;
    record.mark = right ? u"○"_qs : u"×"_qs;
    record.right = right;
    QVERIFY(history->record(record));
}

// さくら missed 山 twice and 川 once; 海 was missed but then right on two later days; はると
// missed 空, which is not さくら's.
void sakura_and_haruto(ProgramFolder &folder) {
    // The personal grade book and the learner name make さくら the learner the dialog looks at.
    folder.state.personal_grade_book = true;
    folder.state.learner_name = u"さくら"_qs;
    answered(folder, u"さくら"_qs, u"やまにのぼる"_qs, u"山"_qs, false, 3);
    answered(folder, u"さくら"_qs, u"やまみち"_qs, u"山道"_qs, false, 1, 30);
    answered(folder, u"さくら"_qs, u"かわであそぶ"_qs, u"川"_qs, false, 2);
    answered(folder, u"さくら"_qs, u"うみにいく"_qs, u"海"_qs, false, 5);
    answered(folder, u"さくら"_qs, u"うみにいく"_qs, u"海"_qs, true, 4);
    answered(folder, u"さくら"_qs, u"うみにいく"_qs, u"海"_qs, true, 2);
    answered(folder, u"はると"_qs, u"あおいそら"_qs, u"空"_qs, false, 1);
}

QStringList row(const QTableWidget *table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->item(row, column)->text());
    return texts;
}

} // namespace

void TestWeakKanjiDialog::initTestCase() {
    QApplication::setStyle(u"Fusion"_qs);
    substitute_font_faces();
}

void TestWeakKanjiDialog::lists_the_learners_weak_kanji() {
    ProgramFolder folder;
    sakura_and_haruto(folder);
    WeakKanjiDialog dialog(folder.context);
    dialog.show();

    QCOMPARE(dialog.windowTitle(), u"にがてな漢字"_qs);
    QCOMPARE(dialog.title_label->text(), u"さくらさんの にがてな漢字"_qs);
    // Three rows, not four: 海 is left out after its later right answers and 空 is はると's; 山 counts
    // both 山 and 山道, and 山道 also makes 道 a weak kanji.
    QCOMPARE(dialog.weak_table->rowCount(), 3);
    // 山 twice (the later miss in 山道), then 道 and 川 once each, the later miss first.
    QCOMPARE(row(dialog.weak_table, 0), (QStringList{u"山"_qs, u"2回"_qs, u"26/04/01 09:30"_qs}));
    QCOMPARE(row(dialog.weak_table, 1), (QStringList{u"道"_qs, u"1回"_qs, u"26/04/01 09:30"_qs}));
    QCOMPARE(row(dialog.weak_table, 2), (QStringList{u"川"_qs, u"1回"_qs, u"26/03/31 09:00"_qs}));
    QVERIFY(!dialog.empty_label->isVisible());
    QVERIFY(dialog.start_button->isEnabled());
    // Nothing went wrong, so no message was shown.
    QVERIFY(folder.services.messages.isEmpty());
}

void TestWeakKanjiDialog::starts_a_lesson_of_the_missed_questions_data() {
    QTest::addColumn<bool>("writing");
    QTest::newRow("reading") << false;
    QTest::newRow("writing") << true;
}

void TestWeakKanjiDialog::starts_a_lesson_of_the_missed_questions() {
    QFETCH(bool, writing);
    ProgramFolder folder;
    sakura_and_haruto(folder);
    WeakKanjiDialog dialog(folder.context);
    dialog.show();
    // The option clicked decides whether the lesson is a reading or a writing one.
    QTest::mouseClick(writing ? dialog.writing_option : dialog.reading_option, Qt::LeftButton);
    QTest::mouseClick(dialog.start_button, Qt::LeftButton);

    const SharedState &state = folder.state;
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(state.lesson_waiting);
    QVERIFY(state.practice_lesson);
    QCOMPARE(state.writing_mode, writing);
    // One question for each weak kanji, the latest miss first; 道 has only the question of 山.
    QCOMPARE(lesson_question_count(state), 3);
    QCOMPARE(state.sentences[0], u"やまみち"_qs);
    QCOMPARE(state.sentences[1], u"かわであそぶ"_qs);
    QCOMPARE(state.sentences[2], u"やまにのぼる"_qs);
    QCOMPARE(question_file(state, 1), u"６年の漢字05.ka6"_qs);
    // The second question's answer sits in the answer list of the chosen mode.
    QCOMPARE((writing ? state.answers_for_writing : state.answers_for_reading)[1], u"川"_qs);
}

void TestWeakKanjiDialog::nothing_weak_offers_no_lesson() {
    ProgramFolder folder;
    sakura_and_haruto(folder);
    // Another learner's answers do not count, so ゆい has an empty list.
    folder.state.learner_name = u"ゆい"_qs; // who has answered nothing yet
    WeakKanjiDialog dialog(folder.context);
    dialog.show();
    QCOMPARE(dialog.weak_table->rowCount(), 0);
    QVERIFY(dialog.empty_label->isVisible());
    QCOMPARE(dialog.empty_label->text(), u"にがてな漢字はありません。"_qs);
    QVERIFY(!dialog.start_button->isEnabled());
    QTest::mouseClick(dialog.back_button, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Going back rejects the dialog and leaves no lesson waiting.
    QVERIFY(!folder.state.lesson_waiting);
}

void TestWeakKanjiDialog::unusable_history_is_said() {
    ProgramFolder folder;
    // A history file that is not a database: the dialog says so in its label and through one
    // message, and offers no lesson.
    folder.write(history_file_name, QByteArray("no database at all ").repeated(300));
    WeakKanjiDialog dialog(folder.context);
    dialog.show();
    QCOMPARE(dialog.empty_label->text(), u"がくしゅうの記録が読めません。"_qs);
    QVERIFY(dialog.empty_label->isVisible());
    QVERIFY(!dialog.start_button->isEnabled());
    QCOMPARE(folder.services.messages.size(), 1);
    // Told once in the run: opened again, it says so on the screen only.
    WeakKanjiDialog again(folder.context);
    QCOMPARE(folder.services.messages.size(), 1);
}

QTEST_MAIN(TestWeakKanjiDialog)
#include "test_weakkanjidialog.moc"
