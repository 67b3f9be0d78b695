/*
 * Checks terminal_answer, which returns the text the program prints for --help, -h or --version,
 * or an empty string when the program should go on and start. Each row gives an argument list with
 * the program name first. Where the expected answer is "help", the test checks the shape of the
 * help text rather than its exact words.
 */
#include "shell/commandline.h"

#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_help_and_version_data();
    void answers_help_and_version();
};

void TestCommandLine::answers_help_and_version_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    const QString version = QStringLiteral("ふでまる (fudemaru) 1.31\n");
    QTest::newRow("no option starts the program") << QStringList{"fudemaru"} << "";
    QTest::newRow("version") << QStringList{"fudemaru", "--version"} << version;
    QTest::newRow("help") << QStringList{"fudemaru", "--help"} << "help";
    QTest::newRow("short help") << QStringList{"fudemaru", "-h"} << "help";
    // With both options given, the one met first decides.
    QTest::newRow("the first of both wins")
        << QStringList{"fudemaru", "--version", "--help"} << version;
    QTest::newRow("Qt's own options are Qt's")
        << QStringList{"fudemaru", "-platform", "offscreen"} << "";
    // The program's own name is no option, even when it reads like one.
    QTest::newRow("program name") << QStringList{"--help"} << "";
}

void TestCommandLine::answers_help_and_version() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    // The version passed here is the one the version row expects after the program's name.
    const QString given = terminal_answer(arguments, QStringLiteral("1.31"));
    // Every row except help compares the whole text exactly.
    if (answer != QLatin1String("help")) {
        QCOMPARE(given, answer);
        return;
    }
    // Both languages, and both options, each on a line of its own.
    QVERIFY(given.startsWith(QStringLiteral("使い方: fudemaru")));
    QVERIFY(given.contains(QStringLiteral("\nUsage: fudemaru [options]\n")));
    QVERIFY(given.contains(QStringLiteral("\n  -h, --help ")));
    QVERIFY(given.contains(QStringLiteral("\n  --version ")));
    QVERIFY(given.endsWith(u'\n'));
}

QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
