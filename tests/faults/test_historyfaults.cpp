// The answer history in a program folder on a full or read-only file system, while the grade books
// live in a results folder that can be written: the lesson goes on, its answers cannot be kept and
// the user is told so once, the grade book still takes the lesson's record, and the database keeps
// every answer it held, whole (SQLite's own integrity check).

#include "fakenavigator.h"
#include "fakeservices.h"
#include "history/answerhistory.h"
#include "history/lessonlog.h"
#include "results/gradebook.h"
#include "results/gradebookdialog.h"
#include "results/scorescreen.h"
#include "showpainted.h"
#include "smallfilesystem.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

class TestHistoryFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lesson_goes_on_and_history_stays_whole_data();
    void lesson_goes_on_and_history_stays_whole();
};

namespace {

enum class Fault { FullDisk, ReadOnly };

const QDate today(2026, 4, 2);

AnswerRecord earlier_answer(int i) {
    AnswerRecord answer;
    answer.answered_at = QDateTime(today.addDays(-1), QTime(9, 0).addSecs(i));
    answer.problem_file = QStringLiteral("６年の漢字01.ka6");
    answer.sentence = QStringLiteral("やまにのぼる、かわであそぶ、うみでおよぐ");
    answer.answer = QStringLiteral("山");
    answer.word_position = 1;
    answer.word_length = 2;
    answer.typed = QStringLiteral("やま");
    answer.mark = QStringLiteral("○");
    answer.right = true;
    return answer;
}

// SQLite's verdict on the database in folder, and its answers of the shared book. The files are
// copied out first: SQLite cannot open a database in write-ahead mode on a read-only mount.
std::pair<QString, int> check_database(const QDir &folder) {
    QTemporaryDir copy;
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        const QString name = history_file_name + suffix;
        if (folder.exists(name) && !QFile::copy(folder.filePath(name), copy.filePath(name)))
            return {QStringLiteral("could not copy ") + name, -1};
    }
    const QString connection = QStringLiteral("integrity-check");
    std::pair<QString, int> result{QStringLiteral("did not open"), -1};
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(copy.filePath(history_file_name));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                result.first = query.value(0).toString();
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM answers WHERE learner = ''")) &&
                query.next())
                result.second = query.value(0).toInt();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace

void TestHistoryFaults::lesson_goes_on_and_history_stays_whole_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("full file system") << int(Fault::FullDisk);
    QTest::newRow("read-only file system") << int(Fault::ReadOnly);
}

void TestHistoryFaults::lesson_goes_on_and_history_stays_whole() {
    QFETCH(int, fault);
    // Room for the write-ahead journal, which grows to some megabytes before SQLite folds it in.
    SmallFileSystem disk(8 * 1024 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why_not()));
    QTemporaryDir results;
    SharedState state;
    FakeServices services;
    services.date = today;
    FakeNavigator navigator;
    Context context{state, services, navigator, disk.dir()};
    state.results_location.folder = results.path();
    state.grade_book_in_use = true;
    state.last_index = 9;
    for (int i = 0; i < 10; ++i) {
        state.sentences[i] = QStringLiteral("かわであそぶ");
        state.answers_for_reading[i] = QStringLiteral("川");
        state.word_positions[i] = 1;
        state.word_lengths[i] = 2;
    }
    state.lesson_description = QStringLiteral("よむ,test1");

    // A history of some pages, closed as a lesson closes it.
    const int earlier = 60;
    {
        QString problem;
        std::unique_ptr<AnswerHistory> history =
            open_answer_history(history_settings(context), &problem);
        QVERIFY2(history, qPrintable(problem));
        for (int i = 0; i < earlier; ++i)
            QVERIFY2(history->record(earlier_answer(i)), qPrintable(history->last_error()));
    }
    if (Fault(fault) == Fault::FullDisk)
        QVERIFY(disk.fill());
    else if (!disk.make_read_only())
        QSKIP(qPrintable(disk.why_not()));

    {
        LessonLog log(context);
        for (int entry = 0; entry < 10; ++entry)
            log.reading_checked(entry, entry < 8 ? QStringLiteral("かわ") : QStringLiteral("や"),
                                entry < 8);
        log.finish();
    }
    state.right_answers = 8;
    ScoreScreen score(context);
    QVERIFY(show_painted(score));

    // Told once, in the history's own words.
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].title, QStringLiteral("がくしゅうの記録"));
    QVERIFY2(services.messages[0].text.contains(history_file_name),
             qPrintable(services.messages[0].text));
    // The grade book took the lesson's record.
    const GradeBookRead book = read_grade_book(QDir(results.path()).filePath(shared_book_file));
    QCOMPARE(book.status, GradeBookRead::Status::Read);
    QCOMPARE(book.book.records.size(), 1);
    QCOMPARE(book.book.records[0].lesson, QStringLiteral("よむ,test1"));
    QCOMPARE(book.book.records[0].score, QStringLiteral("80点"));
    // The database is whole and holds what it held.
    QCOMPARE(check_database(disk.dir()), std::make_pair(QStringLiteral("ok"), earlier));
}

QTEST_MAIN(TestHistoryFaults)
#include "test_historyfaults.moc"
