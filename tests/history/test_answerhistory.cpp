/*
 * Tests the answer history on a fresh ProgramFolder per slot: answers are recorded, read back per
 * learner, summed into tallies and missed questions, and forgotten per learner, and the file is
 * made ahead by get_history_ready. open_in is how most slots open it, warning with the reason when
 * it returns null. The damage tests take away permissions or put something else in the file's
 * place, then check that opening fails with a reason and leaves the file's bytes as they were; the
 * folder's write permission is given back before any check can return early.
 */
#include "filepermissions.h"
#include "history/answerhistory.h"
#include "programfolder.h"

#include <QFile>
#include <QTest>

#include <algorithm>

class TestAnswerHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void records_every_field_and_reads_it_back();
    void keeps_answers_across_openings();
    void tallies_count_misses_by_answer_and_right_days();
    void missed_questions_each_once_with_the_latest_miss();
    void forgets_one_learner_only();
    void unusable_file_is_reported_and_kept_data();
    void unusable_file_is_reported_and_kept();
    void history_file_made_ahead_of_the_first_drill();
    void history_not_made_ahead_in_a_read_only_folder();
};

// A fixed day keeps every timestamp, and so every tally and comparison, the same from run to run.
static const QDate day(2026, 4, 20);

// A reading answer to one fixed question that varies only in learner, answer, time and rightness;
// typed and mark follow right.
static AnswerRecord reading(const QString &learner, const QString &answer, bool right,
                            const QDateTime &at) {
    AnswerRecord record;
    record.learner = learner;
    record.answered_at = at;
    record.drill = DrillKind::Reading;
    record.problem_file = u"６年の漢字01.ka6"_qs;
    record.sentence = u"やまにのぼる"_qs;
    record.answer = answer;
    record.word_position = 1;
    record.word_length = 2;
    record.typed = right ? u"やま"_qs : u"かわ"_qs;
    record.mark = right ? u"○"_qs : u"×"_qs;
    record.right = right;
    return record;
}

static std::unique_ptr<AnswerHistory> open_in(ProgramFolder &folder) {
    QString problem;
    std::unique_ptr<AnswerHistory> history =
        open_answer_history(history_settings(folder.context), &problem);
    if (!history)
        qWarning("the history did not open: %s", qPrintable(problem));
    return history;
}

void TestAnswerHistory::records_every_field_and_reads_it_back() {
    ProgramFolder folder;
    std::unique_ptr<AnswerHistory> history = open_in(folder);
    QVERIFY(history);
    QVERIFY(folder.exists(history_file_name));

    const AnswerRecord first = reading(u"さくら"_qs, u"山"_qs, false, QDateTime(day, QTime(9, 1)));
    AnswerRecord second;
    second.learner = u"さくら"_qs;
    second.answered_at = QDateTime(day, QTime(9, 2, 3, 45));
    second.drill = DrillKind::Writing;
    second.practice = true;
    second.problem_file = u"a,\"b\".ka6"_qs; // text that would break hand-built SQL
    second.sentence = u"'; DROP TABLE answers; --"_qs;
    second.answer = u"階段"_qs;
    second.word_position = 3;
    second.word_length = 4;
    second.mark = u"○"_qs;
    second.right = true;
    second.handwriting_verdict = u"よく書けました"_qs;
    // An empty learner name is a learner of its own, kept apart from さくら.
    const AnswerRecord shared = reading(QString(), u"川"_qs, true, QDateTime(day, QTime(9, 3)));
    QVERIFY(history->record(first));
    QVERIFY(history->record(second));
    QVERIFY(history->record(shared));

    // Records come back in the order recorded with every field equal, the 45 milliseconds of the
    // second included; a learner with no answers gives an empty list, not a failure.
    QCOMPARE(history->answers(u"さくら"_qs), (QList<AnswerRecord>{first, second}));
    QCOMPARE(history->answers(QString()), QList<AnswerRecord>{shared});
    QCOMPARE(history->answers(u"はると"_qs), QList<AnswerRecord>{});
    // Nulls stay nulls: a writing answer has nothing typed, a reading answer no verdict.
    QVERIFY(!history->answers(u"さくら"_qs)->at(1).typed);
    QVERIFY(!history->answers(u"さくら"_qs)->at(0).handwriting_verdict);
}

void TestAnswerHistory::keeps_answers_across_openings() {
    ProgramFolder folder;
    const AnswerRecord answer = reading(u"ゆい"_qs, u"山"_qs, true, QDateTime(day, QTime(8, 0)));
    // The history opened here is a temporary, closed at the end of this statement before the
    // second open.
    QVERIFY(open_in(folder)->record(answer));
    // Opened again, as the next screen does; the table is not made anew.
    std::unique_ptr<AnswerHistory> again = open_in(folder);
    QVERIFY(again);
    QCOMPARE(again->answers(u"ゆい"_qs), QList<AnswerRecord>{answer});
}

void TestAnswerHistory::tallies_count_misses_by_answer_and_right_days() {
    ProgramFolder folder;
    std::unique_ptr<AnswerHistory> history = open_in(folder);
    const QDateTime morning(day, QTime(9, 0));
    // since is five days back, so the 川 miss six days back is left out, as is はると's miss, which
    // belongs to another learner.
    const QDate since = day.addDays(-5);
    for (const AnswerRecord &answer :
         {reading(u"ゆい"_qs, u"山"_qs, false, morning.addDays(-3)),
          reading(u"ゆい"_qs, u"山"_qs, false, morning.addDays(-1)),
          reading(u"ゆい"_qs, u"山"_qs, false, morning.addDays(-1).addSecs(60)),
          reading(u"ゆい"_qs, u"川"_qs, false, morning.addDays(-2)),
          reading(u"ゆい"_qs, u"川"_qs, true, morning.addDays(-2).addSecs(30)), // its day
          reading(u"ゆい"_qs, u"海"_qs, true, morning.addDays(-1)),
          reading(u"ゆい"_qs, u"山"_qs, true, morning),
          reading(u"ゆい"_qs, u"山"_qs, true, morning.addSecs(120)),
          reading(u"ゆい"_qs, u"川"_qs, false, morning.addDays(-6)), // before since
          reading(u"はると"_qs, u"山"_qs, false, morning)})
        QVERIFY(history->record(answer));

    std::optional<QList<AnswerTally>> tallies = history->tallies(u"ゆい"_qs, since);
    QVERIFY(tallies);
    // The order of tallies is not fixed, so they are sorted: misses before right answers, then by
    // answer, then by day; in UTF-16 order 山 comes before 川 and 海, which is the order of the
    // expected list.
    std::sort(tallies->begin(), tallies->end(), [](const AnswerTally &a, const AnswerTally &b) {
        return std::tie(a.right, a.answer, a.day) < std::tie(b.right, b.answer, b.day);
    });
    // The misses of each answer in one, dated by the latest; the right answers by day, after the
    // earliest last miss (川's, two days ago).
    QCOMPARE(*tallies, (QList<AnswerTally>{
                           {u"山"_qs, day.addDays(-1), false, 3, morning.addDays(-1).addSecs(60)},
                           {u"川"_qs, day.addDays(-2), false, 1, morning.addDays(-2)},
                           {u"山"_qs, day, true, 1, {}},
                           {u"海"_qs, day.addDays(-1), true, 1, {}}}));
    QCOMPARE(history->tallies(u"さくら"_qs, since), QList<AnswerTally>{}); // no misses: nothing
}

void TestAnswerHistory::missed_questions_each_once_with_the_latest_miss() {
    ProgramFolder folder;
    std::unique_ptr<AnswerHistory> history = open_in(folder);
    const QDateTime morning(day, QTime(9, 0));
    AnswerRecord other_file = reading(u"ゆい"_qs, u"山"_qs, false, morning.addSecs(30));
    other_file.problem_file = u"mine.ka6"_qs;
    // The 山 question is missed twice in one problem file and once in mine.ka6, then answered
    // right; 川 is only answered right.
    for (const AnswerRecord &answer : {reading(u"ゆい"_qs, u"山"_qs, false, morning), other_file,
                                       reading(u"ゆい"_qs, u"山"_qs, false, morning.addSecs(60)),
                                       reading(u"ゆい"_qs, u"山"_qs, true, morning.addSecs(90)),
                                       reading(u"ゆい"_qs, u"川"_qs, true, morning)})
        QVERIFY(history->record(answer));

    std::optional<QList<MissedQuestion>> missed = history->missed_questions(u"ゆい"_qs, day);
    QVERIFY(missed);
    // Sorted by file name since the order is not fixed; ASCII m sorts before the full-width digit
    // ６.
    std::sort(missed->begin(), missed->end(), [](const MissedQuestion &a, const MissedQuestion &b) {
        return a.problem_file < b.problem_file;
    });
    // A later right answer does not remove a miss: each problem file keeps one entry with its
    // latest miss, 60 s and 30 s after nine, and 川, never missed, has none.
    QCOMPARE(*missed, (QList<MissedQuestion>{
                          {u"mine.ka6"_qs, u"やまにのぼる"_qs, u"山"_qs, 1, 2, morning.addSecs(30)},
                          {u"６年の漢字01.ka6"_qs, u"やまにのぼる"_qs, u"山"_qs, 1, 2,
                           morning.addSecs(60)}}));
}

void TestAnswerHistory::forgets_one_learner_only() {
    ProgramFolder folder;
    std::unique_ptr<AnswerHistory> history = open_in(folder);
    const QDateTime at(day, QTime(9, 0));
    for (const QString &learner : {u"さくら"_qs, u"はると"_qs, QString()})
        QVERIFY(history->record(reading(learner, u"山"_qs, false, at)));
    QVERIFY(history->forget_learner(u"さくら"_qs));
    QCOMPARE(history->answers(u"さくら"_qs)->size(), 0);
    QCOMPARE(history->answers(u"はると"_qs)->size(), 1);
    QCOMPARE(history->answers(QString())->size(), 1);
}

void TestAnswerHistory::unusable_file_is_reported_and_kept_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("read-only file") << "read-only";
    QTest::newRow("read-only folder, file missing") << "read-only folder";
}

void TestAnswerHistory::unusable_file_is_reported_and_kept() {
    QFETCH(QString, damage);
    ProgramFolder folder;
    const QString file = folder.path(history_file_name);
    // 5,400 bytes of text that is no database.
    if (damage == u"garbage") {
        folder.write(history_file_name, QByteArray("not a database, just words ").repeated(200));
    } else if (damage == u"folder") {
        QVERIFY(folder.dir().mkdir(history_file_name));
    } else if (damage == u"read-only") {
        // A real history with one answer is made and closed before the file loses its write
        // permission.
        QVERIFY(open_in(folder)->record(
            reading(u"ゆい"_qs, u"山"_qs, true, QDateTime(day, QTime(9, 0)))));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    if (damage == u"read-only folder")
        QFile::setPermissions(folder.dir().absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
    // Kept so the check below can show that a failed open changed nothing in the file.
    const QByteArray before = folder.bytes(history_file_name);

    std::unique_ptr<AnswerHistory> history;
    QString problem;
    {
        // Held only around the open, and gone before the folder gets its write permission back.
        const FilePermissionsApply as_any_user;
        history = open_answer_history(history_settings(folder.context), &problem);
    }
    QFile::setPermissions(folder.dir().absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!history);
    QVERIFY2(!problem.isEmpty(), "the reason is given");
    // A failed open must neither rewrite nor create the file: the bytes match and, for the
    // read-only folder, no file appears.
    QCOMPARE(folder.bytes(history_file_name), before);
    if (damage == u"read-only folder")
        QVERIFY(!folder.exists(history_file_name));
}

// The cover makes a new history file while the pupil chooses the problems; the drill then opens it
// and writes to it as to any other.
void TestAnswerHistory::history_file_made_ahead_of_the_first_drill() {
    ProgramFolder folder;
    QVERIFY(!folder.exists(history_file_name));
    get_history_ready(folder.context);
    QVERIFY(folder.exists(history_file_name));
    std::unique_ptr<AnswerHistory> history = open_in(folder);
    QVERIFY(history);
    QVERIFY(history->record(reading(u"ゆい"_qs, u"山"_qs, true, QDateTime(day, QTime(9, 0)))));
    // Once made, it is left as it is.
    history.reset();
    const QByteArray before = folder.bytes(history_file_name);
    get_history_ready(folder.context);
    QCOMPARE(folder.bytes(history_file_name), before);
}

// A history that cannot be made is the drill's to tell: made ahead, it fails without a word.
void TestAnswerHistory::history_not_made_ahead_in_a_read_only_folder() {
    ProgramFolder folder;
    QFile::setPermissions(folder.dir().absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
    {
        const FilePermissionsApply as_any_user;
        get_history_ready(folder.context);
    }
    QFile::setPermissions(folder.dir().absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!folder.exists(history_file_name));
    // services.messages stays empty even though the file could not be made, so nothing is shown to
    // the pupil.
    QVERIFY(folder.services.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestAnswerHistory)
#include "test_answerhistory.moc"
