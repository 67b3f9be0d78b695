/*
 * Tests of the problem-folder dialog, each building a fresh ProgramFolder whose shared state,
 * settings file and fake message services reach the dialog through folder.context. prepare puts
 * two folders and known settings bytes in place, so a test can tell a rewrite of the settings from
 * no write by comparing the file with original_settings. open_folder browses through real mouse
 * clicks on the folder list; the tests then check the path field, the process's current directory,
 * the shared state and the bytes on disk. Each slot ending in _data feeds rows to the test of the
 * same name.
 */
#include "cover/folderrules.h"
#include "cover/problemfolderdialog.h"
#include "programfolder.h"
#include "shell/settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestProblemFolderDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opens_on_the_problem_folder_data();
    void opens_on_the_problem_folder();
    void browse_and_decide();
    void restore_stores_the_marker();
    void cancel_changes_nothing_data();
    void cancel_changes_nothing();
    void unreadable_volume_asks_for_a_disk();
    void failed_write_keeps_the_folder_data();
    void failed_write_keeps_the_folder();
};

// Written by prepare; any test that expects the settings to be left alone compares the file with
// these bytes.
static const QByteArray original_settings = "original settings";

// The program folder with two folders in it and the settings in the shared state.
static void prepare(ProgramFolder &folder) {
    folder.state.problem_folder = app_path_marker;
    folder.state.font_name = QStringLiteral("ＭＳ 明朝");
    folder.state.font_bold = true;
    folder.dir().mkpath("mondai/6nen");
    folder.dir().mkdir("oto");
    folder.write(settings_file_name, original_settings);
}

// Collects names in row order, so a comparison also checks that ".." comes first.
static QStringList folders_shown(const ProblemFolderDialog &dialog) {
    QStringList names;
    for (int row = 0; row < dialog.folder_list->count(); ++row)
        names.append(dialog.folder_list->item(row)->text());
    return names;
}

// Fails the calling test unless exactly one row carries the name; the QVERIFY2 failure returns
// from this helper only.
static void open_folder(ProblemFolderDialog &dialog, const QString &name) {
    const QList<QListWidgetItem *> found = dialog.folder_list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    // A real double-click: a click, then the second press that Qt reports as double.
    const QPoint centre = dialog.folder_list->visualItemRect(found.first()).center();
    QTest::mouseClick(dialog.folder_list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(dialog.folder_list->viewport(), Qt::LeftButton, {}, centre);
}

void TestProblemFolderDialog::opens_on_the_problem_folder_data() {
    QTest::addColumn<QString>("problem_folder"); // relative to the program folder
    QTest::addColumn<QString>("shown");
    // The row names the marker itself, so the test keeps the state prepare set, and an empty shown
    // column means the program folder.
    QTest::newRow("app_path is the program folder") << "app_path"
                                                    << "";
    QTest::newRow("another folder") << "mondai"
                                    << "mondai";
    // A folder that no longer exists falls back to the program folder instead of failing.
    QTest::newRow("a folder not there opens on the program folder") << "gone"
                                                                    << "";
}

void TestProblemFolderDialog::opens_on_the_problem_folder() {
    QFETCH(QString, problem_folder);
    QFETCH(QString, shown);
    ProgramFolder folder;
    prepare(folder);
    if (problem_folder != app_path_marker)
        folder.state.problem_folder = folder.dir().absoluteFilePath(problem_folder);
    // Normalised so that the empty shown value and a subfolder both match the form the dialog
    // reports.
    const QString expected = QDir::cleanPath(folder.dir().absoluteFilePath(shown));

    ProblemFolderDialog dialog(folder.context);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ふでまる"));
    QCOMPARE(dialog.size(), QSize(270, 220));
    QCOMPARE(dialog.path_field->text(), expected);
    QCOMPARE(dialog.shown_folder(), expected);
    // The volume picker selects the drive holding the shown folder, and the filesystem root is
    // among its choices.
    QCOMPARE(dialog.volume_list->currentData().toString(), volume_root_of(expected));
    QVERIFY(dialog.volume_list->findData(QDir::rootPath()) >= 0);
    // At the program folder the list shows ".." and both folders made by prepare; inside mondai it
    // shows only 6nen.
    QCOMPARE(folders_shown(dialog),
             shown.isEmpty() ? QStringList({"..", "mondai", "oto"}) : QStringList({"..", "6nen"}));
    QCOMPARE(dialog.decide_button->text(), QStringLiteral("決定"));
    QCOMPARE(dialog.decide_button->toolTip(), QStringLiteral("問題の保存場所を決定します。"));
    QCOMPARE(dialog.cancel_button->geometry(), QRect(24, 120, 85, 25));
}

void TestProblemFolderDialog::browse_and_decide() {
    ProgramFolder folder;
    prepare(folder);
    ProblemFolderDialog dialog(folder.context);
    dialog.show();

    // Each double-click enters a folder and makes it the process's current directory, as checked
    // after the second.
    open_folder(dialog, "mondai");
    open_folder(dialog, "6nen");
    const QString chosen = folder.dir().absoluteFilePath("mondai/6nen");
    QCOMPARE(dialog.path_field->text(), chosen);
    QCOMPARE(QDir::currentPath(), chosen);
    open_folder(dialog, "..");
    QCOMPARE(dialog.path_field->text(), folder.dir().absoluteFilePath("mondai"));
    open_folder(dialog, "6nen");
    // Browsing changes no setting.
    QCOMPARE(folder.state.problem_folder, app_path_marker);
    QCOMPARE(folder.bytes(settings_file_name), original_settings);

    // Deciding stores the absolute chosen path and rewrites the settings as one CP932 line: the
    // quoted path and font name, then the bold flag as #TRUE# and a #FALSE# field. It also returns
    // the current directory to the program folder.
    QTest::mouseClick(dialog.decide_button, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(folder.state.problem_folder, chosen);
    QCOMPARE(folder.bytes(settings_file_name),
             cp932_bytes("\"" + chosen + "\",\"ＭＳ 明朝\",#TRUE#,#FALSE#\r\n"));
    QCOMPARE(QDir::currentPath(), folder.dir().absolutePath());
}

void TestProblemFolderDialog::restore_stores_the_marker() {
    ProgramFolder folder;
    prepare(folder);
    folder.state.problem_folder = folder.dir().absoluteFilePath("mondai");
    ProblemFolderDialog dialog(folder.context);
    dialog.show();

    // Restore stores the marker rather than the program folder's path, both in the state and in
    // the file.
    QTest::mouseClick(dialog.restore_button, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(folder.state.problem_folder, app_path_marker);
    QCOMPARE(folder.bytes(settings_file_name),
             cp932_bytes("\"app_path\",\"ＭＳ 明朝\",#TRUE#,#FALSE#\r\n"));
}

void TestProblemFolderDialog::cancel_changes_nothing_data() {
    QTest::addColumn<bool>("close_box");
    QTest::newRow("やめる") << false;
    QTest::newRow("close box") << true;
}

void TestProblemFolderDialog::cancel_changes_nothing() {
    QFETCH(bool, close_box);
    ProgramFolder folder;
    prepare(folder);
    ProblemFolderDialog dialog(folder.context);
    dialog.show();
    open_folder(dialog, "oto");

    // Both ways of leaving reject the dialog and undo the current-directory change made by
    // browsing.
    if (close_box)
        dialog.close();
    else
        QTest::mouseClick(dialog.cancel_button, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(folder.state.problem_folder, app_path_marker);
    QCOMPARE(folder.bytes(settings_file_name), original_settings);
    QCOMPARE(QDir::currentPath(), folder.dir().absolutePath());
}

void TestProblemFolderDialog::unreadable_volume_asks_for_a_disk() {
    ProgramFolder folder;
    prepare(folder);
    ProblemFolderDialog dialog(folder.context);
    dialog.show();
    open_folder(dialog, "oto");
    // Taken before the unreadable item is added, so the fallback can be compared with it.
    const QString program_drive = volume_root_of(folder.dir().absolutePath());
    // A drive without its medium: mounted once, not readable now.
    dialog.volume_list->addItem("/floppy", "/no-such-floppy");

    // Yes tries again and asks again; No goes back to the program's drive and folder.
    folder.services.answers << MessageAnswer::Yes << MessageAnswer::No;
    // Selecting the just-added row runs the readability check at once, and the two queued answers
    // give exactly two messages.
    dialog.volume_list->setCurrentIndex(dialog.volume_list->count() - 1);
    QCOMPARE(folder.services.messages.size(), 2);
    for (const FakeServices::Message &message : folder.services.messages) {
        QCOMPARE(message.text, QStringLiteral("フロッピーディスクを入れてね。"));
        QCOMPARE(message.title, QStringLiteral("フロッピーがないよ"));
        QCOMPARE(message.buttons, MessageButtons::YesNo);
    }
    QCOMPARE(dialog.volume_list->currentData().toString(), program_drive);
    // The drive's folder is the one shown last on it.
    QCOMPARE(dialog.path_field->text(), folder.dir().absoluteFilePath("oto"));
    QCOMPARE(folder.state.problem_folder, app_path_marker);
}

void TestProblemFolderDialog::failed_write_keeps_the_folder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("settings_is_a_folder");
    QTest::addColumn<QString>("expected");
    // Each bad path is refused before anything is written, and the message quotes the character
    // the file cannot hold.
    QTest::newRow("a character the file cannot hold")
        << "/home/先生/😀" << false
        << "フォルダの名前にある「😀」は記録できない文字です。\r保存場所は変わっていません。";
    QTest::newRow("a character code page 932 lacks")
        << "/home/café" << false
        << "フォルダの名前にある「é」は記録できない文字です。\r保存場所は変わっていません。";
    // A quoted item ends at the next quote: read back, the path would be cut there.
    QTest::newRow("a quote")
        << "/home/a\"b" << false
        << "フォルダの名前にある「\"」は記録できない文字です。\r保存場所は変わっ"
           "ていません。";
    QTest::newRow("a quote, comma, quote")
        << "/home/a\",\"b" << false
        << "フォルダの名前にある「\"」は記録できない文字です。\r保存場所は変わっていません。";
    const QString empty = "保存場所のフォルダが入っていません。\rフォルダを選んでから「決定」をおし"
                          "てね。\r保存場所は変わっていません。";
    // An empty path and one of spaces alone get the same message.
    QTest::newRow("no folder at all") << "" << false << empty;
    QTest::newRow("only spaces") << "   " << false << empty;
    // With a folder where the settings file should be, writing fails even for a valid path.
    QTest::newRow("the file cannot be replaced")
        << "/home/mondai" << true
        << "設定ファイル「yomisettei.dat」に書きこめませんでした。\r保存場所は変わっていません。";
}

void TestProblemFolderDialog::failed_write_keeps_the_folder() {
    QFETCH(QString, typed);
    QFETCH(bool, settings_is_a_folder);
    ProgramFolder folder;
    prepare(folder);
    // Replacing the file with a folder of the same name makes the write fail.
    if (settings_is_a_folder) {
        QVERIFY(QFile::remove(folder.path(settings_file_name)));
        QVERIFY(folder.dir().mkdir(settings_file_name));
    }
    ProblemFolderDialog dialog(folder.context);
    dialog.show();

    dialog.path_field->setText(typed);
    QTest::mouseClick(dialog.decide_button, Qt::LeftButton);
    QCOMPARE(folder.services.messages.size(), 1);
    // QTEST compares the message with the row's expected column.
    QTEST(folder.services.messages[0].text, "expected");
    QCOMPARE(folder.services.messages[0].title, QStringLiteral("エラー"));
    QCOMPARE(folder.state.problem_folder, app_path_marker);
    // After an error the dialog stays open so the user can choose again.
    QVERIFY(dialog.isVisible());
    // When the settings name is a folder there are no file bytes to compare.
    if (!settings_is_a_folder)
        QCOMPARE(folder.bytes(settings_file_name), original_settings);
}

QTEST_MAIN(TestProblemFolderDialog)
#include "test_problemfolderdialog.moc"
