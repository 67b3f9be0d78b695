#include "programfolder.h"
#include "shell/mkanji2.h"
#include "shell/qtservices.h"
#include "shell/settings.h"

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

    QTest::newRow("program folder") << "\"app_path\",\"ＭＳ 明朝\",#FALSE#,#FALSE#\r\n"
                                    << "app_path"
                                    << "ＭＳ 明朝" << false << false;
    QTest::newRow("folder path with a comma")
        << "\"/home/sensei/かんじ,6年\",\"IPAGothic\",#TRUE#,#TRUE#\r\n"
        << "/home/sensei/かんじ,6年"
        << "IPAGothic" << true << true;
    QTest::newRow("fifth item ignored") << "\"app_path\",\"A\",#TRUE#,#FALSE#,\"more\"\r\n"
                                        << "app_path"
                                        << "A" << true << false;
    QTest::newRow("second line ignored")
        << "\"/p\",\"A\",#FALSE#,#TRUE#\r\n\"/q\",\"B\",#TRUE#,#FALSE#\r\n"
        << "/p"
        << "A" << false << true;
    QTest::newRow("items across lines") << "\"/p\"\r\n\"A\"\r\n#TRUE#\r\n#TRUE#\r\n"
                                        << "/p"
                                        << "A" << true << true;
}

void TestSettings::reads_the_settings_file() {
    QFETCH(QString, file);
    ProgramFolder folder;
    folder.write_cp932(settings_file_name, file);
    QVERIFY(load_settings_file(folder.context));
    QTEST(folder.state.mondai_path, "path");
    QTEST(folder.state.font_name, "font");
    QTEST(folder.state.font_bold, "bold");
    QTEST(folder.state.font_italic, "italic");
}

void TestSettings::writes_exactly_one_line() {
    ProgramFolder folder;
    folder.write(settings_file_name, "\"old\",\"old\",#TRUE#,#TRUE#\r\n\"junk\"\r\n");
    QVERIFY(store_settings_file(folder.context, QStringLiteral("/home/先生/問題"),
                                QStringLiteral("ＭＳ 明朝"), true, false)
                .ok());
    QCOMPARE(folder.bytes(settings_file_name),
             QByteArray("\"/home/") + cp932_bytes("先生") + "/" + cp932_bytes("問題") +
                 "\",\"\x82\x6c\x82\x72 \x96\xbe\x92\xa9\",#TRUE#,#FALSE#\r\n");
}

void TestSettings::per_user_value_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("other text") << "yes" << false;
    QTest::newRow("lower case") << "true" << false;
}

void TestSettings::per_user_value() {
    QFETCH(QString, stored);
    ProgramFolder folder;
    if (!stored.isNull())
        folder.services.user_store.insert("tanpopoapri/password/seiseki_siyou", stored);
    folder.state.seiseki_siyou = true;
    load_seiseki_siyou(folder.context);
    QTEST(folder.state.seiseki_siyou, "expected");
}

void TestSettings::per_user_value_survives_a_restart() {
    QStandardPaths::setTestModeEnabled(true);
    ProgramFolder folder;
    {
        QtServices first_run(folder.dir());
        SharedState state;
        Context context{state, first_run, folder.navigator, folder.dir()};
        state.seiseki_siyou = true;
        store_seiseki_siyou(context);
    }
    QtServices second_run(folder.dir());
    QCOMPARE(second_run.read_user_setting("tanpopoapri", "password", "seiseki_siyou", "False"),
             QStringLiteral("True"));
    SharedState state;
    Context context{state, second_run, folder.navigator, folder.dir()};
    load_seiseki_siyou(context);
    QVERIFY(state.seiseki_siyou);

    state.seiseki_siyou = false;
    store_seiseki_siyou(context);
    load_seiseki_siyou(context);
    QVERIFY(!state.seiseki_siyou);
}

void TestSettings::startup_reads_settings_and_opens_the_cover() {
    ProgramFolder folder;
    folder.write_cp932(settings_file_name, "\"/srv/もんだい\",\"IPAGothic\",#TRUE#,#FALSE#\r\n");
    folder.services.user_store.insert("tanpopoapri/password/seiseki_siyou", "True");

    mkanji2 startup(folder.services, folder.navigator, folder.dir());
    startup.Main();

    QCOMPARE(QDir::currentPath(), folder.dir().absolutePath());
    const SharedState &state = startup.state();
    QCOMPARE(state.mondai_path, QStringLiteral("/srv/もんだい"));
    QCOMPARE(state.font_name, QStringLiteral("IPAGothic"));
    QVERIFY(state.font_bold);
    QVERIFY(!state.font_italic);
    QVERIFY(state.seiseki_siyou);
    // Everything else starts zeroed.
    QVERIFY(!state.kaki_mode && !state.oto_ari && !state.kojin_gakusyu && !state.seiseki_mati);
    QCOMPARE(state.seikaisu, 0);
    QCOMPARE(state.mondaisu, 0);
    QVERIFY(state.gakusyusya_namae.isEmpty());
    QCOMPARE(folder.navigator.opened,
             (QList<FakeNavigator::Opened>{{ScreenId::Cover, FakeNavigator::How::Replacing}}));
}

void TestSettings::startup_repairs_a_broken_settings_file_data() {
    QTest::addColumn<QByteArray>("file"); // "(missing)" for no file at all
    QTest::newRow("missing") << QByteArray("(missing)");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("short") << QByteArray("\"app_path\",\"A\"\r\n");
    QTest::newRow("wrong type") << QByteArray("\"/p\",\"A\",\"bold\",#FALSE#\r\n");
    QTest::newRow("not code page 932") << QByteArray("\"/p\xff\",\"A\",#TRUE#,#FALSE#\r\n");
}

void TestSettings::startup_repairs_a_broken_settings_file() {
    QFETCH(QByteArray, file);
    ProgramFolder folder;
    QFile::remove(folder.path(settings_file_name));
    if (file != "(missing)")
        folder.write(settings_file_name, file);

    mkanji2 startup(folder.services, folder.navigator, folder.dir());
    startup.Main();

    QCOMPARE(startup.state().mondai_path, QStringLiteral("app_path"));
    QCOMPARE(startup.state().font_name, QStringLiteral("ＭＳ 明朝"));
    QVERIFY(!startup.state().font_bold);
    QVERIFY(!startup.state().font_italic);
    QCOMPARE(folder.bytes(settings_file_name),
             QByteArray("\"app_path\",\"\x82\x6c\x82\x72 \x96\xbe\x92\xa9\",#FALSE#,#FALSE#\r\n"));
    QVERIFY(folder.services.messages.isEmpty());
    QCOMPARE(folder.navigator.opened.size(), 1);
}

void TestSettings::problem_folder_follows_the_marker() {
    ProgramFolder folder;
    folder.state.mondai_path = "app_path";
    QCOMPARE(folder.context.problem_folder(), folder.dir().absolutePath());
    folder.state.mondai_path = "/srv/problems";
    QCOMPARE(folder.context.problem_folder(), QStringLiteral("/srv/problems"));
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
