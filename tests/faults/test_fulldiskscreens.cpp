// Every screen that saves, with the program folder on a full file system (a small tmpfs filled to
// the last byte): each tells the user which file could not be saved, and the folder is left
// exactly as it was.

#include "cover/problemfolderdialog.h"
#include "fakenavigator.h"
#include "fakeservices.h"
#include "folderlisting.h"
#include "problems/problemeditor.h"
#include "results/gradebookdialog.h"
#include "results/learnerdialog.h"
#include "results/scorescreen.h"
#include "shell/layout.h"
#include "shell/settings.h"
#include "showpainted.h"
#include "smallfilesystem.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// One data-driven test: each row names a save action and the start of the message it must show.
// initTestCase sets the style and fonts before the rows run.
class TestFullDiskScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void each_screen_reports_a_full_disk_data();
    void each_screen_reports_a_full_disk();
};

namespace {

// Each value is stored in the rows as an int and turned back with Save(save) in the test, so a row
// keeps the value's position in this list.
enum class Save { FolderDialog, LessonRecord, GradeBookOk, GradeBookErase, NewLearner, Editor };

// The program folder on a full tmpfs, holding a settings file, a shared grade book with one
// record and a learner list, with the fake services and navigator.
struct FullProgramFolder {
    // A 256 KiB file system, small enough for fill() to take every byte. The test checks mounted()
    // before anything is written to it.
    SmallFileSystem disk{256 * 1024};
    SharedState state;
    FakeServices services;
    FakeNavigator navigator;
    // Built from the members declared above it, so it must stay after them: members are
    // initialized in declaration order.
    Context context{state, services, navigator, disk.dir()};

    // Encodes the text as code page 932 and writes it whole, so only text that code page 932 can
    // hold belongs here.
    void write(const QString &name, const QString &text) {
        QVERIFY(write_file_whole(disk.path(name), *cp932::encode(text)).ok());
    }
    // Writes the three files while there is still room and sets the state to match them. Only then
    // does it fill the disk, so the first write any screen makes is the one refused.
    void lay_out_and_fill() {
        write(settings_file_name, QStringLiteral("\"app_path\",\"ＭＳ 明朝\",#FALSE#,#FALSE#\r\n"));
        write(QStringLiteral("kanji26.dat"),
              QStringLiteral("1\r\n\"はなこ\"\r\n\"26/04/01\"\r\n\"６年\"\r\n\"よむ,test1\"\r\n"
                             "\"90点\"\r\n"));
        write(QStringLiteral("k6siyou.dat"), QStringLiteral(" 1 \r\nたろう\r\n"));
        // The in-memory folder matches the settings file written above, so a refused save can be
        // checked against app_path_marker left unchanged.
        state.problem_folder = app_path_marker;
        state.font_name = default_font_name;
        QVERIFY(disk.fill());
    }
};

// Delivers the text as one committed input method event rather than key by key. Clearing first
// leaves the box holding only this text.
void type_in(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->clear();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// Drives one screen through the user's steps up to its save. Each screen lives inside its case
// block, so it is destroyed before the test reads the messages and the folder listing.
void save_with(Save save, FullProgramFolder &folder) {
    switch (save) {
    case Save::FolderDialog: {
        ProblemFolderDialog dialog(folder.context);
        dialog.show();
        dialog.path_field->setText(QStringLiteral("/srv/もんだい"));
        QTest::mouseClick(dialog.decide_button, Qt::LeftButton);
        // When the settings file cannot be written, the dialog stays open and the state keeps its
        // old folder.
        QVERIFY(dialog.isVisible());
        QCOMPARE(folder.state.problem_folder, app_path_marker);
        break;
    }
    case Save::LessonRecord: {
        // With the grade book in use, showing the score screen writes the lesson's record. With 8
        // right answers the label is expected to read 80.
        folder.state.grade_book_in_use = true;
        folder.state.right_answers = 8;
        folder.state.lesson_description = QStringLiteral("よむ,test2");
        ScoreScreen screen(folder.context);
        QVERIFY(show_painted(screen));
        // The score stays shown under the message.
        QVERIFY(screen.score_label->isVisible());
        QCOMPARE(screen.score_label->text(), QStringLiteral("80"));
        break;
    }
    case Save::GradeBookOk: {
        GradeBookDialog screen(folder.context);
        screen.show();
        // The name typed differs from the はなこ record already in the book file.
        type_in(screen.name_box, QStringLiteral("はなこさん"));
        QTest::mouseClick(screen.ok_button, Qt::LeftButton);
        break;
    }
    case Save::GradeBookErase: {
        // A Yes is queued ahead of the click, for the question the erase asks.
        folder.services.answers.enqueue(MessageAnswer::Yes);
        GradeBookDialog screen(folder.context);
        screen.show();
        QTest::mouseClick(screen.erase_button, Qt::LeftButton);
        break;
    }
    case Save::NewLearner: {
        LearnerDialog screen(folder.context);
        screen.show();
        QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
        type_in(screen.name_box, QStringLiteral("はなこ"));
        QTest::mouseClick(screen.decide_button, Qt::LeftButton);
        // A learner whose list could not be saved is not taken up as the current learner.
        QVERIFY(folder.state.learner_name.isEmpty());
        break;
    }
    case Save::Editor: {
        ProblemEditor screen(folder.context);
        screen.show();
        // Ten problems are typed. Return after each of the first nine moves on to the next, and
        // none follows the tenth.
        for (int n = 1; n <= 10; ++n) {
            type_in(screen.sentence_field, QStringLiteral("ぶん%1").arg(n));
            type_in(screen.answer_field, QStringLiteral("字"));
            type_in(screen.position_field, QStringLiteral("1"));
            type_in(screen.length_field, QStringLiteral("2"));
            if (n < 10)
                QTest::keyClick(screen.sentence_field, Qt::Key_Return);
        }
        // The save dialog's answer is queued before the click and names a new file in the full
        // folder.
        folder.services.save_names.enqueue(folder.disk.path(QStringLiteral("mine.ka6")));
        QTest::mouseClick(screen.save_button, Qt::LeftButton);
        break;
    }
    }
}

} // namespace

// A fixed style and substituted font faces, so the screens do not depend on the desktop's style or
// fonts.
void TestFullDiskScreens::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
}

void TestFullDiskScreens::each_screen_reports_a_full_disk_data() {
    QTest::addColumn<int>("save");
    QTest::addColumn<QString>("message"); // how the message starts; the file system's words follow
    // \r separates the lines of a message. This message ends in 。, so the check below accepts it
    // with nothing after it.
    QTest::newRow("problem folder dialog: 決定")
        << int(Save::FolderDialog)
        << "設定ファイル「yomisettei.dat」に書きこめませんでした。\r保存場所は変わっていません。";
    QTest::newRow("score screen: the lesson's record")
        << int(Save::LessonRecord) << "せいせきを保存できませんでした。\r";
    QTest::newRow("grade book: OK")
        << int(Save::GradeBookOk) << "せいせきを保存できませんでした。\r";
    QTest::newRow("grade book: 消す")
        << int(Save::GradeBookErase) << "せいせきを消せませんでした。\r";
    // The list's lock file, made before the learner's book, is the first file the disk refuses.
    QTest::newRow("learner screen: a new learner")
        << int(Save::NewLearner) << "学習者のリストを保存できませんでした。\r";
    QTest::newRow("problem editor: 保存する")
        << int(Save::Editor) << "問題を保存できませんでした。\r";
}

// Each row gets a fresh folder. A machine that cannot mount the small file system skips the row
// rather than failing it.
void TestFullDiskScreens::each_screen_reports_a_full_disk() {
    QFETCH(int, save);
    QFETCH(QString, message);
    FullProgramFolder folder;
    if (!folder.disk.mounted())
        QSKIP(qPrintable(folder.disk.why_not()));
    folder.lay_out_and_fill();
    // Taken after the fill, so the final comparison covers the full folder exactly as the save
    // found it.
    const QStringList before = summary(folder_listing(folder.disk.dir()));

    save_with(Save(save), folder);

    QVERIFY(!folder.services.messages.isEmpty());
    // Only the last message is checked. For "せいせきを保存できませんでした。\r", which ends in \r, the shown text
    // must be longer than the expected start.
    const QString shown = folder.services.messages.last().text;
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QVERIFY2(shown.size() > message.size() || message.endsWith(QStringLiteral("。")),
             "the file system's words follow");
    // The folder's summary after the save must equal the one taken before it.
    QCOMPARE(summary(folder_listing(folder.disk.dir())), before);
}

QTEST_MAIN(TestFullDiskScreens)
#include "test_fulldiskscreens.moc"
