/*
 * Tests the results location file: one line of quoted, comma-separated items in code page 932,
 * giving the folder, the store (sqlite or postgresql), the host, the port and two more strings.
 * The reader returns nothing for a missing or malformed file. The writer refuses anything the
 * reader would refuse and then leaves the old file as it was. The start reads this file in the
 * program folder and takes results files from the folder it names; when the file is missing or
 * broken, or names app_path, it uses the program folder.
 */
#include "programfolder.h"
#include "shell/resultslocation.h"
#include "shell/settings.h"
#include "shell/startup.h"

#include <QTest>

class TestResultsLocation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_the_file_data();
    void reads_the_file();
    void refuses_a_broken_file_data();
    void refuses_a_broken_file();
    void writes_one_line_that_reads_back();
    void refuses_to_write_what_it_would_not_read_data();
    void refuses_to_write_what_it_would_not_read();
    void startup_reads_it_beside_the_settings_file_data();
    void startup_reads_it_beside_the_settings_file();
};

// Port 5432 comes back whenever no server is in use, even when the store is sqlite and the items
// after it are junk. A lone folder item is enough, and a comma inside quotes stays part of the
// folder. The host may be a socket path, and 65535 is the largest port accepted.
void TestResultsLocation::reads_the_file_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("program folder, SQLite") << "\"app_path\",\"sqlite\",\"\",\"5432\",\"\",\"\"\r\n"
                                            << "app_path" << false << "" << 5432;
    QTest::newRow("the folder alone") << "\"//srv/せいせき\"\r\n"
                                      << "//srv/せいせき" << false << "" << 5432;
    QTest::newRow("shared folder with a comma, server")
        << "\"/mnt/6年,1組\",\"postgresql\",\"db.school\",\"6543\",\"fude\",\"sensei\"\r\n"
        << "/mnt/6年,1組" << true << "db.school" << 6543;
    QTest::newRow("a port above 16 bits")
        << "\"app_path\",\"postgresql\",\"/run/pg\",\"65535\",\"fude\",\"sensei\"\r\n"
        << "app_path" << true << "/run/pg" << 65535;
    QTest::newRow("SQLite ignores the server items") << "\"app_path\",\"sqlite\",\"junk\",\"x\"\r\n"
                                                     << "app_path" << false << "" << 5432;
}

void TestResultsLocation::reads_the_file() {
    QFETCH(QString, file);
    ProgramFolder folder;
    // write_cp932 encodes the text, so the Japanese rows test the reader's decoding.
    folder.write_cp932(results_location_file_name, file);
    const std::optional<ResultsLocation> location =
        read_results_location(folder.path(results_location_file_name));
    QVERIFY(location);
    QTEST(location->folder, "folder");
    QTEST(location->server.in_use, "server");
    QTEST(location->server.host, "host");
    QTEST(location->server.port, "port");
}

void TestResultsLocation::refuses_a_broken_file_data() {
    QTest::addColumn<QByteArray>("file"); // "(missing)" for no file at all
    QTest::newRow("missing") << QByteArray("(missing)");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("empty folder") << QByteArray("\"\",\"sqlite\"\r\n");
    // Only sqlite and postgresql are accepted as the store.
    QTest::newRow("unknown store")
        << QByteArray("\"app_path\",\"mysql\",\"h\",\"1\",\"d\",\"u\"\r\n");
    // With postgresql, all six items must be present.
    QTest::newRow("server items missing") << QByteArray("\"app_path\",\"postgresql\",\"h\"\r\n");
    QTest::newRow("port not a number")
        << QByteArray("\"app_path\",\"postgresql\",\"h\",\"x\",\"d\",\"u\"\r\n");
    QTest::newRow("port out of range")
        << QByteArray("\"app_path\",\"postgresql\",\"h\",\"65536\",\"d\",\"u\"\r\n");
    QTest::newRow("not code page 932") << QByteArray("\"/p\xff\"\r\n");
}

void TestResultsLocation::refuses_a_broken_file() {
    QFETCH(QByteArray, file);
    ProgramFolder folder;
    // The bytes are written as they stand, not encoded, so the undecodable row reaches the reader
    // unchanged.
    if (file != "(missing)")
        folder.write(results_location_file_name, file);
    QVERIFY(!read_results_location(folder.path(results_location_file_name)));
}

// The writer replaces the whole file, dropping the old second line. It writes all six items, with
// the port as quoted decimal text, and reading them back gives an equal location.
void TestResultsLocation::writes_one_line_that_reads_back() {
    ProgramFolder folder;
    folder.write(results_location_file_name, "\"old\"\r\n\"junk\"\r\n");
    const ResultsLocation location{u"/mnt/共有/6年"_qs,
                                   {true, u"db"_qs, 40000, u"fude"_qs, u"先生"_qs}};
    QVERIFY(write_results_location(folder.path(results_location_file_name), location).ok());
    QCOMPARE(
        folder.bytes(results_location_file_name),
        cp932_bytes(u"\"/mnt/共有/6年\",\"postgresql\",\"db\",\"40000\",\"fude\",\"先生\"\r\n"_qs));
    QCOMPARE(read_results_location(folder.path(results_location_file_name)), location);

    // A character code page 932 cannot hold leaves the old file as it was.
    const QByteArray before = folder.bytes(results_location_file_name);
    // An emoji has no code page 932 form, so the write reports Unstorable before it touches the
    // file.
    const WriteResult refused =
        write_results_location(folder.path(results_location_file_name), {u"/mnt/😀"_qs, {}});
    QCOMPARE(refused.status, WriteResult::Status::Unstorable);
    QCOMPARE(folder.bytes(results_location_file_name), before);
}

void TestResultsLocation::refuses_to_write_what_it_would_not_read_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("written");

    QTest::newRow("empty folder") << "" << false << 5432 << false;
    QTest::newRow("empty folder, server") << "" << true << 5432 << false;
    QTest::newRow("server port 0") << "app_path" << true << 0 << false;
    QTest::newRow("server port -1") << "app_path" << true << -1 << false;
    QTest::newRow("server port 65536") << "app_path" << true << 65536 << false;
    QTest::newRow("server port 1") << "app_path" << true << 1 << true;
    QTest::newRow("server port 65535") << "app_path" << true << 65535 << true;
    // Without a server the port is not read back, so it stops nothing.
    QTest::newRow("no server, port 0") << "app_path" << false << 0 << true;
}

// The reader refuses a file with an empty folder or a server port outside 1 to 65535, and the
// start would then forget the whole location: such a file is never written.
void TestResultsLocation::refuses_to_write_what_it_would_not_read() {
    QFETCH(QString, folder);
    QFETCH(bool, server);
    QFETCH(int, port);
    QFETCH(bool, written);
    ProgramFolder program;
    const QString path = program.path(results_location_file_name);
    program.write(results_location_file_name, "\"/srv/old\"\r\n");
    // Only the folder, the server flag and the port vary; the other server items are fixed, valid
    // values.
    const ResultsLocation location{folder, {server, u"db"_qs, port, u"fude"_qs, u"sensei"_qs}};

    const WriteResult result = write_results_location(path, location);
    if (!written) {
        QCOMPARE(result.status, WriteResult::Status::Unstorable);
        // A refusal carries some text in unstorable as well as its status.
        QVERIFY(!result.unstorable.isEmpty());
        QCOMPARE(program.bytes(results_location_file_name), QByteArray("\"/srv/old\"\r\n"));
        return;
    }
    QVERIFY(result.ok());
    // Without a server, the reader ignores the server items, so even a written port 0 comes back
    // as the default server.
    ResultsLocation expected = location;
    if (!server)
        expected.server = {};
    QCOMPARE(read_results_location(path), expected);
}

void TestResultsLocation::startup_reads_it_beside_the_settings_file_data() {
    QTest::addColumn<QByteArray>("file"); // "(missing)" for no file at all
    QTest::addColumn<QString>("results_folder");
    QTest::newRow("missing: the program folder") << QByteArray("(missing)") << QString();
    // An empty folder item is refused by the reader, so the start falls back just as it does for a
    // missing file.
    QTest::newRow("broken: the program folder") << QByteArray("\"\"\r\n") << QString();
    QTest::newRow("app_path: the program folder") << QByteArray("\"app_path\"\r\n") << QString();
    QTest::newRow("a shared folder")
        << QByteArray("\"/srv/kyouyuu\",\"sqlite\"\r\n") << "/srv/kyouyuu";
}

void TestResultsLocation::startup_reads_it_beside_the_settings_file() {
    QFETCH(QByteArray, file);
    QFETCH(QString, results_folder);
    ProgramFolder folder;
    // The settings bytes are read before the start, so the later comparison shows that the start
    // did not rewrite them.
    const QByteArray settings = folder.bytes(settings_file_name);
    if (file != "(missing)")
        folder.write(results_location_file_name, file);
    Startup startup(folder.services, folder.navigator, folder.dir());
    startup.run();

    // An empty results_folder means the program folder's absolute path.
    const QString expected =
        results_folder.isEmpty() ? folder.dir().absolutePath() : results_folder;
    QCOMPARE(startup.context().results_folder_path(), expected);
    QCOMPARE(startup.context().results_file(u"kanji26.dat"_qs),
             QDir(expected).filePath(u"kanji26.dat"_qs));
    // The settings file older copies read stays as it was, and a missing results file stays
    // missing: the program folder needs no file to say so.
    QCOMPARE(folder.bytes(settings_file_name), settings);
    QCOMPARE(folder.exists(results_location_file_name), file != "(missing)");
    // The fallback is silent: even a broken file puts no message before the user.
    QVERIFY(folder.services.messages.isEmpty());
}

QTEST_MAIN(TestResultsLocation)
#include "test_resultslocation.moc"
