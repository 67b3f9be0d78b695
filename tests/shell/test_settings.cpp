/*
 * Tests the settings file and the per-user grade book flag. load_settings_file and
 * store_settings_file read and write one record of quoted strings and #TRUE#/#FALSE# flags in code
 * page 932. load_grade_book_in_use and store_grade_book_in_use go through the services' user
 * store, and Startup ties these together on launch. ProgramFolder supplies a temporary folder with
 * its SharedState, services, navigator and Context. Tests write bytes there, run the code, and
 * check state fields, file bytes and opened screens; one test instead uses real QtServices in
 * QStandardPaths test mode, across two instances.
 */
#include "programfolder.h"
#include "shell/qtservices.h"
#include "shell/settings.h"
#include "shell/startup.h"

#include <QStandardPaths>
#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_the_settings_file_data();
    void reads_the_settings_file();
    void writes_exactly_one_line();
    void per_user_value_data();
    void per_user_value();
    void per_user_value_survives_a_restart();
    void startup_reads_settings_and_opens_the_cover();
    void startup_repairs_a_broken_settings_file_data();
    void startup_repairs_a_broken_settings_file();
    void problem_folder_follows_the_marker();
};

void TestSettings::reads_the_settings_file_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    // The text app_path is a marker for the program folder rather than a path; see
    // problem_folder_follows_the_marker.
    QTest::newRow("program folder") << "\"app_path\",\"ＭＳ 明朝\",#FALSE#,#FALSE#\r\n"
                                    << "app_path"
                                    << "ＭＳ 明朝" << false << false;
    // The comma inside the quotes belongs to the path, so items split only on commas outside
    // quotes.
    QTest::newRow("folder path with a comma")
        << "\"/home/sensei/かんじ,6年\",\"IPAGothic\",#TRUE#,#TRUE#\r\n"
        << "/home/sensei/かんじ,6年"
        << "IPAGothic" << true << true;
    QTest::newRow("fifth item ignored") << "\"app_path\",\"A\",#TRUE#,#FALSE#,\"more\"\r\n"
                                        << "app_path"
                                        << "A" << true << false;
    // Only the first record is read; the second line's values never reach the state.
    QTest::newRow("second line ignored")
        << "\"/p\",\"A\",#FALSE#,#TRUE#\r\n\"/q\",\"B\",#TRUE#,#FALSE#\r\n"
        << "/p"
        << "A" << false << true;
    // Line breaks separate items as commas do: four items on four lines still read as one record.
    QTest::newRow("items across lines") << "\"/p\"\r\n\"A\"\r\n#TRUE#\r\n#TRUE#\r\n"
                                        << "/p"
                                        << "A" << true << true;
}

void TestSettings::reads_the_settings_file() {
    QFETCH(QString, file);
    ProgramFolder folder;
    folder.write_cp932(settings_file_name, file);
    QVERIFY(load_settings_file(folder.context));
    QTEST(folder.state.problem_folder, "path");
    QTEST(folder.state.font_name, "font");
    QTEST(folder.state.font_bold, "bold");
    QTEST(folder.state.font_italic, "italic");
}

void TestSettings::writes_exactly_one_line() {
    ProgramFolder folder;
    // The old file has two lines; after the store it must hold exactly one record, so the second
    // line must not survive.
    folder.write(settings_file_name, "\"old\",\"old\",#TRUE#,#TRUE#\r\n\"junk\"\r\n");
    QVERIFY(store_settings_file(folder.context, QStringLiteral("/home/先生/問題"),
                                QStringLiteral("ＭＳ 明朝"), true, false)
                .ok());
    // The path parts come from cp932_bytes and the font name from fixed bytes, so the check covers
    // encoding as well as quoting, flag spelling and the CRLF ending.
    QCOMPARE(folder.bytes(settings_file_name),
             QByteArray("\"/home/") + cp932_bytes("先生") + "/" + cp932_bytes("問題") +
                 "\",\"\x82\x6c\x82\x72 \x96\xbe\x92\xa9\",#TRUE#,#FALSE#\r\n");
}

void TestSettings::per_user_value_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");
    // A null string means nothing is inserted, so the key is absent.
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("other text") << "yes" << false;
    // Only the exact text True reads as true; lower case and other words read as false.
    QTest::newRow("lower case") << "true" << false;
}

void TestSettings::per_user_value() {
    QFETCH(QString, stored);
    ProgramFolder folder;
    if (!stored.isNull())
        folder.services.user_store.insert("tanpopoapri/password/seiseki_siyou", stored);
    // Set true first so every row proves the load overwrites the field, including to false when
    // the key is absent.
    folder.state.grade_book_in_use = true;
    load_grade_book_in_use(folder.context);
    QTEST(folder.state.grade_book_in_use, "expected");
}

void TestSettings::per_user_value_survives_a_restart() {
    // Test mode points QStandardPaths at a test location, so the real user's settings are neither
    // read nor changed.
    QStandardPaths::setTestModeEnabled(true);
    ProgramFolder folder;
    {
        // first_run lives only in this block, so it is destroyed before second_run is made, as
        // when the program quits and starts again.
        QtServices first_run(folder.dir());
        SharedState state;
        Context context{state, first_run, folder.navigator, folder.dir()};
        state.grade_book_in_use = true;
        store_grade_book_in_use(context);
    }
    QtServices second_run(folder.dir());
    // The raw read defaults to False, so getting True proves the store wrote it and the default
    // did not answer.
    QCOMPARE(second_run.read_user_setting("tanpopoapri", "password", "seiseki_siyou", "False"),
             QStringLiteral("True"));
    SharedState state;
    Context context{state, second_run, folder.navigator, folder.dir()};
    load_grade_book_in_use(context);
    QVERIFY(state.grade_book_in_use);

    // Storing false and loading it again shows the value round-trips both ways on the same
    // services.
    state.grade_book_in_use = false;
    store_grade_book_in_use(context);
    load_grade_book_in_use(context);
    QVERIFY(!state.grade_book_in_use);
}

void TestSettings::startup_reads_settings_and_opens_the_cover() {
    ProgramFolder folder;
    folder.write_cp932(settings_file_name, "\"/srv/もんだい\",\"IPAGothic\",#TRUE#,#FALSE#\r\n");
    folder.services.user_store.insert("tanpopoapri/password/seiseki_siyou", "True");

    // With the fake services and navigator, run() touches only the temporary folder and records
    // each screen it opens.
    Startup startup(folder.services, folder.navigator, folder.dir());
    startup.run();

    // run() makes the program folder the current directory.
    QCOMPARE(QDir::currentPath(), folder.dir().absolutePath());
    const SharedState &state = startup.state();
    QCOMPARE(state.problem_folder, QStringLiteral("/srv/もんだい"));
    QCOMPARE(state.font_name, QStringLiteral("IPAGothic"));
    QVERIFY(state.font_bold);
    QVERIFY(!state.font_italic);
    QVERIFY(state.grade_book_in_use);
    // Everything else starts zeroed.
    QVERIFY(!state.writing_mode && !state.sound_on && !state.personal_grade_book &&
            !state.record_pending);
    QCOMPARE(state.right_answers, 0);
    QCOMPARE(state.last_index, 0);
    QVERIFY(state.learner_name.isEmpty());
    // Exactly one screen opens: the cover, replacing rather than stacking.
    QCOMPARE(folder.navigator.opened, (QList<FakeNavigator::Opened>{
                                          {ScreenId::CoverScreen, FakeNavigator::How::Replacing}}));
}

void TestSettings::startup_repairs_a_broken_settings_file_data() {
    QTest::addColumn<QByteArray>("file"); // "(missing)" for no file at all
    QTest::newRow("missing") << QByteArray("(missing)");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("short") << QByteArray("\"app_path\",\"A\"\r\n");
    // A quoted string where a flag belongs makes the record unusable, just as a short record does.
    QTest::newRow("wrong type") << QByteArray("\"/p\",\"A\",\"bold\",#FALSE#\r\n");
    // Byte 0xff does not decode as code page 932, so the whole file counts as broken.
    QTest::newRow("not code page 932") << QByteArray("\"/p\xff\",\"A\",#TRUE#,#FALSE#\r\n");
}

void TestSettings::startup_repairs_a_broken_settings_file() {
    QFETCH(QByteArray, file);
    ProgramFolder folder;
    // Removed first so the missing row starts with no file and every other row holds exactly the
    // bytes given.
    QFile::remove(folder.path(settings_file_name));
    if (file != "(missing)")
        folder.write(settings_file_name, file);

    Startup startup(folder.services, folder.navigator, folder.dir());
    startup.run();

    // Every broken case falls back to the same defaults and writes them back as one line.
    QCOMPARE(startup.state().problem_folder, QStringLiteral("app_path"));
    QCOMPARE(startup.state().font_name, QStringLiteral("ＭＳ 明朝"));
    QVERIFY(!startup.state().font_bold);
    QVERIFY(!startup.state().font_italic);
    QCOMPARE(folder.bytes(settings_file_name),
             QByteArray("\"app_path\",\"\x82\x6c\x82\x72 \x96\xbe\x92\xa9\",#FALSE#,#FALSE#\r\n"));
    // The repair is silent: no message is shown, and startup still opens exactly one screen.
    QVERIFY(folder.services.messages.isEmpty());
    QCOMPARE(folder.navigator.opened.size(), 1);
}

void TestSettings::problem_folder_follows_the_marker() {
    ProgramFolder folder;
    folder.state.problem_folder = "app_path";
    // The marker resolves to the program folder's absolute path; any other value is returned as it
    // stands.
    QCOMPARE(folder.context.problem_folder_path(), folder.dir().absolutePath());
    folder.state.problem_folder = "/srv/problems";
    QCOMPARE(folder.context.problem_folder_path(), QStringLiteral("/srv/problems"));
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
