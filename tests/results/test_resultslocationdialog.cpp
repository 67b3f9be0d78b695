/*
 * Drives ResultsLocationDialog, where results are placed in the program folder, a shared folder or
 * a PostgreSQL server. On 決定 the dialog checks the chosen option and stores any typed password
 * through the secret service. It writes one quoted, comma-separated line to the settings file and
 * updates folder.state. It closes only when all of this succeeds; any refusal shows exactly one
 * message and changes neither the file nor the state. Messages, folder pickers and secrets go
 * through folder.services, which the tests fill and inspect. The try button connects using the
 * typed or kept password and stores nothing.
 */
#include "postgresserver.h"
#include "programfolder.h"
#include "results/resultslocationdialog.h"
#include "shell/layout.h"
#include "shell/secretfile.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class TestResultsLocationDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opens_on_the_program_folder();
    void chooses_a_shared_folder();
    void refuses_a_folder_that_cannot_hold_results_data();
    void refuses_a_folder_that_cannot_hold_results();
    void server_with_the_password_kept_apart();
    void refuses_incomplete_server_fields_data();
    void refuses_incomplete_server_fields();
    void settings_file_that_cannot_be_written();
    void try_button_asks_the_server_data();
    void try_button_asks_the_server();
};

// This is typed into the password field, and the tests then search every file for it.
static const QString password = u"Sakura-2026"_qs;

// Every byte of every file under the folder, so that a secret can be looked for in them.
static QByteArray all_bytes_under(const QString &folder) {
    QByteArray all;
    // Hidden files are included, so a secret cannot escape the search under a dotted name.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that will not open is skipped rather than failing the search.
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

void TestResultsLocationDialog::initTestCase() {
    // A fixed style keeps the dialog's look the same on every machine.
    QApplication::setStyle(u"Fusion"_qs);
    substitute_font_faces();
}

void TestResultsLocationDialog::opens_on_the_program_folder() {
    ProgramFolder folder;
    ResultsLocationDialog screen(folder.context);
    screen.show();
    // A fresh folder has no settings file, so the dialog opens on the defaults: program folder,
    // this machine, port 5432, and the fields for unchosen options turned off.
    QVERIFY(screen.program_folder_option->isChecked());
    QVERIFY(screen.this_machine_option->isChecked());
    QVERIFY(!screen.folder_field->isEnabled() && !screen.browse_button->isEnabled());
    QVERIFY(!screen.host_field->isEnabled() && !screen.password_field->isEnabled());
    QCOMPARE(screen.port_field->text(), u"5432"_qs);
    QVERIFY(screen.password_field->placeholderText().isEmpty());

    // 決定 without a change: the program folder and SQLite, written down.
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Accepted));
    // The fields are place, engine, host, port, database and user, each one quoted and followed by
    // a CRLF at the end. The line has no password field.
    QCOMPARE(folder.bytes(results_location_file_name),
             QByteArray("\"app_path\",\"sqlite\",\"\",\"5432\",\"\",\"\"\r\n"));
    // Choosing the program folder leaves the state equal to a default ResultsLocation.
    QCOMPARE(folder.state.results_location, ResultsLocation{});
}

void TestResultsLocationDialog::chooses_a_shared_folder() {
    ProgramFolder folder;
    QTemporaryDir server;
    const QString shared = QDir(server.path()).filePath(u"6年1組"_qs);
    QVERIFY(QDir().mkdir(shared));
    ResultsLocationDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.shared_folder_option, Qt::LeftButton);
    QVERIFY(screen.folder_field->isEnabled() && screen.browse_button->isEnabled());
    // The next folder picker returns this queued path.
    folder.services.folder_names.enqueue(shared);
    QTest::mouseClick(screen.browse_button, Qt::LeftButton);
    // The picker opens on the program folder.
    QCOMPARE(folder.services.folder_dialogs, QStringList{folder.dir().absolutePath()});
    QCOMPARE(screen.folder_field->text(), shared);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);

    QVERIFY(!screen.isVisible());
    QCOMPARE(folder.state.results_location.folder, shared);
    // Results files now resolve inside the shared folder.
    QCOMPARE(folder.context.results_file(u"kanji26.dat"_qs),
             QDir(shared).filePath(u"kanji26.dat"_qs));
    // Reading the file back gives the state, so the written line round-trips.
    QCOMPARE(read_results_location(folder.path(results_location_file_name)),
             folder.state.results_location);

    // Opened again, the dialog shows the choice.
    ResultsLocationDialog again(folder.context);
    QVERIFY(again.shared_folder_option->isChecked());
    QCOMPARE(again.folder_field->text(), shared);
    // Back to the program folder.
    QTest::mouseClick(again.program_folder_option, Qt::LeftButton);
    QTest::mouseClick(again.decide_button, Qt::LeftButton);
    QCOMPARE(folder.context.results_folder_path(), folder.dir().absolutePath());
}

void TestResultsLocationDialog::refuses_a_folder_that_cannot_hold_results_data() {
    QTest::addColumn<QString>("typed"); // "<temp>" stands for a folder that exists
    QTest::addColumn<QString>("message");
    // A field that is blank after trimming counts as empty.
    QTest::newRow("empty") << "  " << u"共有フォルダを書いてください。"_qs;
    // Only paths starting with a slash are accepted.
    QTest::newRow("relative") << "seiseki"
                              << u"共有フォルダは「/」から始まる場所で書いてください。"_qs;
    QTest::newRow("not there") << "<temp>/nai" << u"フォルダ「<temp>/nai」が見つかりません。"_qs;
    // A plain file gets the same not-found message as a missing path.
    QTest::newRow("a file") << "<temp>/file" << u"フォルダ「<temp>/file」が見つかりません。"_qs;
    QTest::newRow("a quote") << "<temp>/a\"b" << u"フォルダの名前に「\"」は使えません。"_qs;
    QTest::newRow("not in code page 932")
        << "<temp>/😀" << u"フォルダの名前にある「😀」は記録できない文字です。"_qs;
}

void TestResultsLocationDialog::refuses_a_folder_that_cannot_hold_results() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ProgramFolder folder;
    QTemporaryDir temp;
    QFile file(QDir(temp.path()).filePath(u"file"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Both the typed path and the expected message get the real temporary path.
    typed.replace(u"<temp>"_qs, temp.path());
    message.replace(u"<temp>"_qs, temp.path());

    ResultsLocationDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.shared_folder_option, Qt::LeftButton);
    screen.folder_field->setText(typed);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    // A refusal keeps the dialog open, shows one message titled for the results location, and
    // writes no settings file.
    QVERIFY(screen.isVisible());
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(folder.services.messages[0].text, message);
    QCOMPARE(folder.services.messages[0].title, u"成績の保存場所"_qs);
    QVERIFY(!folder.exists(results_location_file_name));
    QCOMPARE(folder.state.results_location, ResultsLocation{});
}

void TestResultsLocationDialog::server_with_the_password_kept_apart() {
    ProgramFolder folder;
    ResultsLocationDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.server_option, Qt::LeftButton);
    QVERIFY(screen.host_field->isEnabled() && screen.password_field->isEnabled());
    screen.host_field->setText(u"db.school.example"_qs);
    screen.port_field->setText(u"6432"_qs);
    screen.database_field->setText(u"fudemaru"_qs);
    screen.user_field->setText(u"sensei"_qs);
    // The password is typed key by key, as a user would type it.
    QTest::keyClicks(screen.password_field, password);
    QCOMPARE(screen.password_field->echoMode(), QLineEdit::Password);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);

    QVERIFY(!screen.isVisible());
    // The stored server settings hold no password.
    const HistoryServer expected{true, u"db.school.example"_qs, 6432, u"fudemaru"_qs, u"sensei"_qs};
    QCOMPARE(folder.state.results_location.server, expected);
    QCOMPARE(folder.bytes(results_location_file_name),
             QByteArray("\"app_path\",\"postgresql\",\"db.school.example\",\"6432\",\"fudemaru\","
                        "\"sensei\"\r\n"));
    // The password lives only in the secret service, under database_password_secret.
    QCOMPARE(folder.services.secrets.value(database_password_secret), password);
    // Its UTF-8 bytes appear in no file under the program folder, the settings file included.
    QVERIFY(!all_bytes_under(folder.dir().path()).contains(password.toUtf8()));

    // Opened again: the password is not shown, and an empty field keeps it.
    ResultsLocationDialog again(folder.context);
    QVERIFY(again.server_option->isChecked());
    QVERIFY(again.password_field->text().isEmpty());
    // A stored password shows only as a placeholder, and leaving the field empty keeps it.
    QCOMPARE(again.password_field->placeholderText(), u"（保存されています）"_qs);
    QTest::mouseClick(again.decide_button, Qt::LeftButton);
    QCOMPARE(folder.services.secrets.value(database_password_secret), password);

    // A password that cannot be kept changes nothing.
    folder.services.secrets_writable = false;
    ResultsLocationDialog third(folder.context);
    third.show();
    third.host_field->setText(u"other"_qs);
    QTest::keyClicks(third.password_field, u"x"_qs);
    QTest::mouseClick(third.decide_button, Qt::LeftButton);
    // The dialog stays open, and the earlier server settings survive, host included.
    QVERIFY(third.isVisible());
    QCOMPARE(folder.services.messages.last().text,
             u"パスワードを保存できませんでした。\r保存場所は変わっていません。"_qs);
    QCOMPARE(folder.state.results_location.server, expected);
}

void TestResultsLocationDialog::refuses_incomplete_server_fields_data() {
    QTest::addColumn<QStringList>("fields"); // host, port, database, user
    QTest::addColumn<QString>("message");
    // Each row breaks one field. The database row shows that a blank name counts as missing.
    QTest::newRow("no server") << QStringList{"", "5432", "d", "u"}
                               << u"サーバーの名前を書いてください。"_qs;
    QTest::newRow("no database") << QStringList{"h", "5432", " ", "u"}
                                 << u"データベースの名前を書いてください。"_qs;
    QTest::newRow("no user") << QStringList{"h", "5432", "d", ""}
                             << u"ユーザーの名前を書いてください。"_qs;
    // The port must be a whole number from 1 to 65535. Both 0 and text get the same message.
    QTest::newRow("port 0") << QStringList{"h", "0", "d", "u"}
                            << u"ポートは 1 から 65535 までの数で書いてください。"_qs;
    QTest::newRow("port not a number") << QStringList{"h", "x", "d", "u"}
                                       << u"ポートは 1 から 65535 までの数で書いてください。"_qs;
    QTest::newRow("a quote in the user")
        << QStringList{"h", "5432", "d", "a\"b"} << u"ユーザーの名前に「\"」は使えません。"_qs;
}

void TestResultsLocationDialog::refuses_incomplete_server_fields() {
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    ProgramFolder folder;
    ResultsLocationDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.server_option, Qt::LeftButton);
    screen.host_field->setText(fields[0]);
    screen.port_field->setText(fields[1]);
    screen.database_field->setText(fields[2]);
    screen.user_field->setText(fields[3]);
    QTest::keyClicks(screen.password_field, password);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    QVERIFY(screen.isVisible());
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(folder.services.messages[0].text, message);
    QVERIFY(!folder.exists(results_location_file_name));
    // A refusal stores no password either, even though one was typed.
    QVERIFY(folder.services.secrets.isEmpty());
}

void TestResultsLocationDialog::settings_file_that_cannot_be_written() {
    ProgramFolder folder;
    // A folder where the file should be: no write can replace it.
    QVERIFY(folder.dir().mkdir(results_location_file_name));
    QTemporaryDir shared;
    ResultsLocationDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.shared_folder_option, Qt::LeftButton);
    screen.folder_field->setText(shared.path());
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    QVERIFY(screen.isVisible());
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(
        folder.services.messages[0].text,
        u"設定ファイル「kirokusettei.dat」に書きこめませんでした。\r保存場所は変わっていません。"_qs);
    // The results folder stays the program folder.
    QCOMPARE(folder.context.results_folder_path(), folder.dir().absolutePath());
}

void TestResultsLocationDialog::try_button_asks_the_server_data() {
    QTest::addColumn<QString>("typed"); // the password typed; "" keeps the stored one
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("connects");
    QTest::newRow("the right password typed") << "<right>"
                                              << "" << true;
    QTest::newRow("the kept password, none typed") << ""
                                                   << "<right>" << true;
    QTest::newRow("a wrong password typed") << "Wrong-Password-7"
                                            << "<right>" << false;
}

void TestResultsLocationDialog::try_button_asks_the_server() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, connects);
    const PostgresServer server;
    // Without a usable PostgreSQL server the rows are skipped, not failed.
    if (!server.usable())
        QSKIP(qPrintable(u"no PostgreSQL server for the test: "_qs + server.problem()));
    // The real password is filled in at run time, so the data rows need not know it.
    typed.replace(u"<right>"_qs, server.password());
    kept.replace(u"<right>"_qs, server.password());
    ProgramFolder folder;
    if (!kept.isEmpty())
        folder.services.secrets.insert(database_password_secret, kept);

    ResultsLocationDialog screen(folder.context);
    screen.show();
    // The try button is enabled only for the server option.
    QVERIFY(!screen.try_button->isEnabled());
    QTest::mouseClick(screen.server_option, Qt::LeftButton);
    QVERIFY(screen.try_button->isEnabled());
    // The host field takes the server's socket folder, so the connection goes through a local
    // socket.
    screen.host_field->setText(server.socket_folder());
    screen.port_field->setText(QString::number(server.port()));
    screen.database_field->setText(server.database());
    screen.user_field->setText(server.user());
    QTest::keyClicks(screen.password_field, typed);
    QTest::mouseClick(screen.try_button, Qt::LeftButton);

    QCOMPARE(folder.services.messages.size(), 1);
    const QString told = folder.services.messages[0].text;
    if (connects) {
        QCOMPARE(told, u"データベースにつながりました。"_qs);
    } else {
        QVERIFY2(told.startsWith(u"データベースにつながりません。\r"_qs), qPrintable(told));
        // The fixed opening, CR included, is 16 characters long, so a longer message means the
        // server's own text follows.
        QVERIFY(told.size() > 16); // the server's words follow
        // The typed password must not be echoed in the error.
        QVERIFY(!told.contains(typed));
    }
    // Trying stores nothing.
    QVERIFY(screen.isVisible());
    QVERIFY(!folder.exists(results_location_file_name));
    // A kept password stays unchanged, and none is added when none was kept.
    QCOMPARE(folder.services.secrets.value(database_password_secret), kept);
}

QTEST_MAIN(TestResultsLocationDialog)
#include "test_resultslocationdialog.moc"
