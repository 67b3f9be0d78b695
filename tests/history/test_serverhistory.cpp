// The answer history on a PostgreSQL server, as the results location names it: the same answers,
// tallies and misses as in the program folder's SQLite file, the password from the user's
// private store, and a server that cannot be used told without its password. The server is the
// test's own (tests/support/postgresserver); without one the tests that need it are skipped.

#include "history/answerhistory.h"
#include "postgresserver.h"
#include "programfolder.h"
#include "shell/secretfile.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <memory>

class TestServerHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void settings_follow_the_results_location_data();
    void settings_follow_the_results_location();
    void records_every_field_and_reads_it_back();
    void tallies_and_misses_as_in_sqlite();
    void forgets_one_learner_only();
    void wrong_password_is_told_without_it();
    void server_that_is_not_there_is_reported_at_once();

private:
    // A program folder whose results location names the test's server, the password kept.
    void use_server(ProgramFolder &folder) const;
    std::unique_ptr<AnswerHistory> open_on_server(ProgramFolder &folder) const;

    // Made once for the whole run. It may be unusable, in which case init skips the tests that
    // need it.
    std::unique_ptr<PostgresServer> server_;
};

// All records are dated around this day, so tallies and misses reckoned from it come out the same
// on every run.
static const QDate day(2026, 4, 20);

// A reading answer to the same sentence. A right one is typed やま and marked ○; a wrong one is
// typed かわ and marked ×.
static AnswerRecord reading(const QString &learner, const QString &answer, bool right,
                            const QDateTime &at) {
    AnswerRecord record;
    record.learner = learner;
    record.answered_at = at;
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

void TestServerHistory::initTestCase() {
    server_ = std::make_unique<PostgresServer>();
}

void TestServerHistory::init() {
    // Only the settings test runs without a server, since it reads settings and opens nothing.
    if (!server_->usable() &&
        QTest::currentTestFunction() != QByteArray("settings_follow_the_results_location"))
        QSKIP(qPrintable(u"no PostgreSQL server for the test: "_qs + server_->problem()));
    if (!server_->usable())
        return;
    // Each test starts from an empty history.
    ProgramFolder folder;
    use_server(folder);
    std::unique_ptr<AnswerHistory> history = open_on_server(folder);
    QVERIFY(history);
    // The empty name is the shared book, so it too is emptied.
    for (const QString &learner : {u"さくら"_qs, u"はると"_qs, u"ゆい"_qs, QString()})
        QVERIFY(history->forget_learner(learner));
}

void TestServerHistory::use_server(ProgramFolder &folder) const {
    // Enabled, host (here the server's socket folder), port, database and user, in that order.
    folder.state.results_location.server = {true, server_->socket_folder(), server_->port(),
                                            server_->database(), server_->user()};
    // The password goes into the private store under the key the settings read.
    folder.services.secrets.insert(database_password_secret, server_->password());
}

std::unique_ptr<AnswerHistory> TestServerHistory::open_on_server(ProgramFolder &folder) const {
    QString problem;
    std::unique_ptr<AnswerHistory> history =
        open_answer_history(history_settings(folder.context), &problem);
    if (!history)
        qWarning("the history did not open: %s", qPrintable(problem));
    return history;
}

void TestServerHistory::settings_follow_the_results_location_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("password_kept");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("password");
    QTest::newRow("this machine: the program folder's SQLite file") << false << true << "QSQLITE"
                                                                    << "";
    QTest::newRow("a server, the password kept") << true << true << "QPSQL"
                                                 << "ひみつ";
    QTest::newRow("a server, no password kept") << true << false << "QPSQL"
                                                << "";
}

void TestServerHistory::settings_follow_the_results_location() {
    QFETCH(bool, server);
    QFETCH(bool, password_kept);
    ProgramFolder folder;
    QTemporaryDir shared;
    // The grade books may be on a shared folder; SQLite's file never is.
    folder.state.results_location.folder = shared.path();
    folder.state.results_location.server = {server, u"db.school"_qs, 6543, u"fude"_qs,
                                            u"sensei"_qs};
    if (password_kept)
        folder.services.secrets.insert(database_password_secret, u"ひみつ"_qs);

    const HistorySettings settings = history_settings(folder.context);
    QTEST(settings.driver, "driver");
    QTEST(settings.password, "password");
    if (server) {
        QCOMPARE(settings.host, u"db.school"_qs);
        QCOMPARE(settings.port, 6543);
        QCOMPARE(settings.database, u"fude"_qs);
        QCOMPARE(settings.user, u"sensei"_qs);
        // The place shown to the user is the database name with the host in full-width brackets.
        QCOMPARE(history_place(settings), u"fude（サーバー db.school）"_qs);
    } else {
        QCOMPARE(settings.database, folder.path(history_file_name));
        QCOMPARE(history_place(settings), history_file_name);
    }
}

void TestServerHistory::records_every_field_and_reads_it_back() {
    ProgramFolder folder;
    use_server(folder);
    std::unique_ptr<AnswerHistory> history = open_on_server(folder);
    QVERIFY(history);
    const AnswerRecord first = reading(u"さくら"_qs, u"山"_qs, false, QDateTime(day, QTime(9, 1)));
    AnswerRecord second;
    second.learner = u"さくら"_qs;
    second.answered_at = QDateTime(day, QTime(9, 2, 3, 45));
    second.drill = DrillKind::Writing;
    second.practice = true;
    // Quotes, commas and SQL text must come back unchanged.
    second.problem_file = u"a,\"b\".ka6"_qs; // text that would break hand-built SQL
    second.sentence = u"'; DROP TABLE answers; --"_qs;
    second.answer = u"階段"_qs;
    second.word_position = 3;
    second.word_length = 4;
    second.mark = u"○"_qs;
    second.right = true;
    second.handwriting_verdict = u"よく書けました"_qs;
    const AnswerRecord shared = reading(QString(), u"川"_qs, true, QDateTime(day, QTime(9, 3)));
    for (const AnswerRecord &answer : {first, second, shared})
        QVERIFY(history->record(answer));

    // Read through a connection of its own, as another machine would.
    std::unique_ptr<AnswerHistory> elsewhere = open_on_server(folder);
    QCOMPARE(elsewhere->answers(u"さくら"_qs), (QList<AnswerRecord>{first, second}));
    QCOMPARE(elsewhere->answers(QString()), QList<AnswerRecord>{shared});
    // typed was never set on second, and first has no verdict: both read back as absent.
    QVERIFY(!elsewhere->answers(u"さくら"_qs)->at(1).typed);
    QVERIFY(!elsewhere->answers(u"さくら"_qs)->at(0).handwriting_verdict);
}

void TestServerHistory::tallies_and_misses_as_in_sqlite() {
    ProgramFolder folder;
    QString problem;
    // Opened before use_server, so this history is the SQLite file.
    std::unique_ptr<AnswerHistory> local =
        open_answer_history(history_settings(folder.context), &problem);
    use_server(folder);
    std::unique_ptr<AnswerHistory> on_server = open_on_server(folder);
    QVERIFY(local && on_server);
    const QDateTime morning(day, QTime(9, 0));
    AnswerRecord other_file = reading(u"ゆい"_qs, u"山"_qs, false, morning.addSecs(30));
    other_file.problem_file = u"mine.ka6"_qs;
    // Both histories receive the same records. They differ in day, in answer, in problem file, in
    // right or wrong, and in learner.
    for (const AnswerRecord &answer : {reading(u"ゆい"_qs, u"山"_qs, false, morning.addDays(-1)),
                                       other_file, reading(u"ゆい"_qs, u"山"_qs, false, morning),
                                       reading(u"ゆい"_qs, u"山"_qs, false, morning.addSecs(60)),
                                       reading(u"ゆい"_qs, u"山"_qs, true, morning.addSecs(120)),
                                       reading(u"ゆい"_qs, u"山"_qs, true, morning.addDays(1)),
                                       reading(u"ゆい"_qs, u"川"_qs, true, morning.addDays(-5)),
                                       reading(u"はると"_qs, u"山"_qs, false, morning)}) {
        QVERIFY(local->record(answer));
        QVERIFY(on_server->record(answer));
    }
    // Each result list is sorted before the comparison, so the order a backend returns its rows in
    // does not matter.
    const auto by_day_and_result = [](const AnswerTally &a, const AnswerTally &b) {
        return std::tie(a.answer, a.day, a.right) < std::tie(b.answer, b.day, b.right);
    };
    // Tallies for ゆい from the day before on.
    std::optional<QList<AnswerTally>> tallied_here = local->tallies(u"ゆい"_qs, day.addDays(-1));
    std::optional<QList<AnswerTally>> tallied_there =
        on_server->tallies(u"ゆい"_qs, day.addDays(-1));
    QVERIFY(tallied_here && tallied_there);
    // 山: its misses (four, the last today), and tomorrow's right answer, the only one after them.
    QCOMPARE(tallied_here->size(), 2);
    std::sort(tallied_here->begin(), tallied_here->end(), by_day_and_result);
    std::sort(tallied_there->begin(), tallied_there->end(), by_day_and_result);
    QCOMPARE(*tallied_there, *tallied_here);

    const auto by_file = [](const MissedQuestion &a, const MissedQuestion &b) {
        return a.problem_file < b.problem_file;
    };
    std::optional<QList<MissedQuestion>> missed_here = local->missed_questions(u"ゆい"_qs, day);
    std::optional<QList<MissedQuestion>> missed_there =
        on_server->missed_questions(u"ゆい"_qs, day);
    QVERIFY(missed_here && missed_there);
    // Two missed questions are expected. Both lists are sorted by problem file before the
    // comparison.
    QCOMPARE(missed_here->size(), 2);
    std::sort(missed_here->begin(), missed_here->end(), by_file);
    std::sort(missed_there->begin(), missed_there->end(), by_file);
    QCOMPARE(*missed_there, *missed_here);
}

void TestServerHistory::forgets_one_learner_only() {
    ProgramFolder folder;
    use_server(folder);
    std::unique_ptr<AnswerHistory> history = open_on_server(folder);
    const QDateTime at(day, QTime(9, 0));
    for (const QString &learner : {u"さくら"_qs, u"はると"_qs, QString()})
        QVERIFY(history->record(reading(learner, u"山"_qs, false, at)));
    // As the learner screen does when it deletes さくら.
    forget_learner_history(folder.context, u"さくら"_qs);
    QCOMPARE(history->answers(u"さくら"_qs)->size(), 0);
    QCOMPARE(history->answers(u"はると"_qs)->size(), 1);
    QCOMPARE(history->answers(QString())->size(), 1);
    QVERIFY(folder.services.messages.isEmpty());
}

void TestServerHistory::wrong_password_is_told_without_it() {
    ProgramFolder folder;
    use_server(folder);
    const QString wrong = u"Not-The-Password-42"_qs;
    folder.services.secrets.insert(database_password_secret, wrong);
    // A wrong password makes the open fail and shows one message naming the history's place.
    QVERIFY(!open_history_for(folder.context));
    QCOMPARE(folder.services.messages.size(), 1);
    const QString told = folder.services.messages[0].text;
    QVERIFY2(told.startsWith(u"がくしゅうの記録「fudemaru（サーバー %1）」が使えません。"_qs.arg(
                 server_->socket_folder())),
             qPrintable(told));
    // Neither the given password nor the real one may appear in the message.
    QVERIFY(!told.contains(wrong));
    QVERIFY(!told.contains(server_->password()));
    // Told once in the run: the next lesson goes on without a word.
    QVERIFY(!open_history_for(folder.context));
    QCOMPARE(folder.services.messages.size(), 1);
}

void TestServerHistory::server_that_is_not_there_is_reported_at_once() {
    ProgramFolder folder;
    use_server(folder);
    // No server listens on this port of the test's socket folder.
    folder.state.results_location.server.port = server_->port() + 1;
    QElapsedTimer waited;
    waited.start();
    QString problem;
    QVERIFY(!open_answer_history(history_settings(folder.context), &problem));
    QVERIFY(!problem.isEmpty());
    // The failure must come back within six seconds rather than wait out a long connect timeout.
    QVERIFY2(waited.elapsed() < 6000, qPrintable(QString::number(waited.elapsed())));
}

QTEST_GUILESS_MAIN(TestServerHistory)
#include "test_serverhistory.moc"
