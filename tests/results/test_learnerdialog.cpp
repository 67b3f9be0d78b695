/*
 * Tests LearnerDialog, the screen that chooses between the shared grade book, an existing learner
 * and a new learner. Each test builds a throwaway ProgramFolder and may write the list k6siyou.dat
 * and one k6<name>.dat book per learner. It then shows the dialog, drives it with clicks, key
 * presses and input-method events, and checks the widgets, folder.state, the messages recorded by
 * folder.services and the bytes left on disk. Answers to questions are queued in
 * folder.services.answers before the click that asks them. The list is a space-padded count line
 * followed by one name per line, each ending in CR LF, so an empty list is " 0 \r\n".
 */
#include "programfolder.h"
#include "results/learnerdialog.h"
#include "results/learnerlistchange.h"
#include "shell/filelock.h"
#include "shell/layout.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// QtTest runs every private slot as a test. initTestCase runs once before the others, and each
// slot ending in _data supplies rows to the slot of the same name without the suffix.
class TestLearnerDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opens_without_learners_for_everyone();
    void opens_with_the_first_learner_chosen();
    void adds_a_learner_with_an_empty_book();
    void enter_decides_data();
    void enter_decides();
    void duplicate_name_is_refused();
    void refused_names_leave_no_file_data();
    void refused_names_leave_no_file();
    void deletes_a_learner_and_the_book();
    void deleting_the_last_learner_goes_back_to_everyone();
    void deletes_all_learners();
    void close_box_leaves_the_shared_book_chosen();
    void missing_or_unreadable_list_data();
    void missing_or_unreadable_list();
    void names_are_checked_against_the_list_as_it_stands();
    void deleting_all_keeps_a_learner_added_elsewhere();
    void busy_list_asks_to_try_again();
    void learners_live_in_the_results_folder();
};

// A three-name list shared by the setup and by the checks that a refused action leaves the list
// unchanged byte for byte.
static const QByteArray three_learners = cp932_bytes(u" 3 \r\nたろう\r\nはなこ\r\nJiro\r\n"_qs);
// A non-empty book, so a check can tell a learner's existing book apart from a freshly created
// empty one, which holds " 0 \r\n".
static const QByteArray a_book =
    cp932_bytes(u"1\r\n\"\"\r\n\"26/04/02\"\r\n\"１年\"\r\n\"よむ,a\"\r\n\"70点\"\r\n"_qs);

// A folder with three learners and their books.
static void with_learners(ProgramFolder &folder) {
    // Writes the list first, then one book per listed name, named "k6" + name + ".dat".
    folder.write("k6siyou.dat", three_learners);
    for (const QString &name : {u"たろう"_qs, u"はなこ"_qs, u"Jiro"_qs})
        folder.write(u"k6"_qs + name + u".dat"_qs, a_book);
}

// Japanese text arrives from the input method as a committed string.
static void type_in(QLineEdit *box, const QString &text) {
    // The box gets the text through its own input-method handling, just as with real typing, so
    // the checks after this call see how the dialog reacts to an edit.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// visualItemRect is in viewport coordinates, so callers send the click to list->viewport() and not
// to the list itself.
static QPoint row_centre(QListWidget *list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

void TestLearnerDialog::initTestCase() {
    // The exact size and geometry checks below depend on the style and fonts being the same
    // everywhere, so both are set once before any test.
    QApplication::setStyle(u"Fusion"_qs);
    substitute_font_faces();
}

void TestLearnerDialog::opens_without_learners_for_everyone() {
    // No learners are written here, and the stale state set below should be cleared just by
    // opening the dialog.
    ProgramFolder folder;
    folder.state.personal_grade_book = true;
    folder.state.learner_name = u"前の人"_qs;
    LearnerDialog screen(folder.context);
    screen.show();
    QCOMPARE(screen.size(), QSize(456, 246));
    QCOMPARE(screen.decide_button->geometry(), QRect(264, 104, 153, 105));
    QVERIFY(screen.everyone_button->isChecked());
    QVERIFY(!screen.choose_learner_button->isVisible());
    QVERIFY(!screen.delete_button->isVisible());
    QVERIFY(!screen.delete_all_action->isEnabled());
    QVERIFY(!screen.learner_list->isVisible() && !screen.name_box->isVisible());
    QVERIFY(screen.decide_button->isEnabled() && screen.study_action->isEnabled());
    // Modes follow the three option buttons in order: 0 is everyone, 1 a listed learner, 2 a new
    // name.
    QCOMPARE(screen.mode(), 0);
    // The state is reset on opening, before any button is pressed.
    QVERIFY(!folder.state.personal_grade_book);
    QVERIFY(folder.state.learner_name.isEmpty());

    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QVERIFY(!folder.state.personal_grade_book);
    QVERIFY(folder.state.learner_name.isEmpty());
    // Deciding for everyone leaves the list as the empty list.
    QCOMPARE(folder.bytes("k6siyou.dat"), QByteArray(" 0 \r\n"));
}

void TestLearnerDialog::opens_with_the_first_learner_chosen() {
    ProgramFolder folder;
    with_learners(folder);
    LearnerDialog screen(folder.context);
    screen.show();
    // With learners listed, the dialog opens in mode 1 with the first row current and already
    // selects the personal book.
    QVERIFY(screen.choose_learner_button->isChecked() && screen.choose_learner_button->isVisible());
    QCOMPARE(screen.mode(), 1);
    QVERIFY(screen.learner_list->isVisible());
    QCOMPARE(screen.learner_list->count(), 3);
    QCOMPARE(screen.learner_list->currentItem()->text(), u"たろう"_qs);
    QVERIFY(screen.decide_button->isEnabled() && screen.study_action->isEnabled());
    QVERIFY(screen.delete_button->isEnabled());
    QVERIFY(folder.state.personal_grade_book);

    // Clicking row 2 picks Jiro, and the study action then decides just as the Decide button does.
    QTest::mouseClick(screen.learner_list->viewport(), Qt::LeftButton, {},
                      row_centre(screen.learner_list, 2));
    screen.study_action->trigger();
    QVERIFY(!screen.isVisible());
    QVERIFY(folder.state.personal_grade_book);
    QCOMPARE(folder.state.learner_name, u"Jiro"_qs);
}

void TestLearnerDialog::adds_a_learner_with_an_empty_book() {
    ProgramFolder folder;
    with_learners(folder);
    // A book already exists for the new name, and adding the learner must overwrite it with an
    // empty book.
    folder.write("k6じろう.dat", a_book); // a book left without its learner is replaced
    LearnerDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
    QCOMPARE(screen.mode(), 2);
    QVERIFY(screen.name_box->isVisible());
    QCOMPARE(screen.focusWidget(), screen.name_box);
    // In mode 2 with an empty box, both ways to decide and Delete are disabled until a name is
    // typed.
    QVERIFY(!screen.decide_button->isEnabled() && !screen.study_action->isEnabled());
    QVERIFY(!screen.delete_button->isEnabled());
    QVERIFY(screen.learner_list->isVisible());

    type_in(screen.name_box, u"じろう"_qs);
    QVERIFY(screen.decide_button->isEnabled() && screen.study_action->isEnabled());
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QVERIFY(folder.state.personal_grade_book);
    QCOMPARE(folder.state.learner_name, u"じろう"_qs);
    // The new name goes at the end and the count is rewritten from 3 to 4, while the other books
    // stay untouched.
    QCOMPARE(folder.bytes("k6siyou.dat"),
             cp932_bytes(u" 4 \r\nたろう\r\nはなこ\r\nJiro\r\nじろう\r\n"_qs));
    QCOMPARE(folder.bytes("k6じろう.dat"), QByteArray(" 0 \r\n"));
    QCOMPARE(folder.bytes("k6たろう.dat"), a_book);
    // Adding a learner also leaves kanji26.dat holding "0\r\n".
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
}

void TestLearnerDialog::enter_decides_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("personal_grade_book");
    QTest::addColumn<QString>("name");
    // Each row names the option clicked and the state that Return must leave behind.
    QTest::newRow("everyone, the option has the focus") << 0 << false << QString();
    QTest::newRow("a learner, the option has the focus") << 1 << true << u"たろう"_qs;
    QTest::newRow("a new name typed") << 2 << true << u"じろう"_qs;
}

void TestLearnerDialog::enter_decides() {
    QFETCH(int, mode);
    ProgramFolder folder;
    with_learners(folder);
    LearnerDialog screen(folder.context);
    screen.show();
    QPushButton *const options[] = {screen.everyone_button, screen.choose_learner_button,
                                    screen.new_learner_button};
    QTest::mouseClick(options[mode], Qt::LeftButton);
    options[mode]->setFocus(); // a click gives the button the focus, as on the display
    // In mode 2 the name box must hold a name, or Return would be refused like an empty Decide.
    if (mode == 2) {
        screen.name_box->setFocus();
        type_in(screen.name_box, u"じろう"_qs);
    }
    // Return goes to whatever has the focus, the option button or the name box, and must close the
    // dialog as Decide would.
    QTest::keyClick(screen.focusWidget(), Qt::Key_Return);

    QVERIFY(!screen.isVisible());
    // Pressing Return decides without changing the mode that was chosen.
    QCOMPARE(screen.mode(), mode);
    QTEST(folder.state.personal_grade_book, "personal_grade_book");
    QTEST(folder.state.learner_name, "name");
}

void TestLearnerDialog::duplicate_name_is_refused() {
    ProgramFolder folder;
    with_learners(folder);
    LearnerDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
    // The name matches an existing learner exactly, so nothing may be written.
    type_in(screen.name_box, u"はなこ"_qs);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    QVERIFY(screen.isVisible());
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(folder.services.messages[0].text, u"同じ名前はだめです。"_qs);
    QCOMPARE(folder.services.messages[0].title, u"名前を変える。"_qs);
    // A refusal empties the box, which disables Decide again until a new name is typed.
    QVERIFY(screen.name_box->text().isEmpty());
    QVERIFY(!screen.decide_button->isEnabled());
    QVERIFY(folder.state.learner_name.isEmpty());
    QCOMPARE(folder.bytes("k6siyou.dat"), three_learners);
    QCOMPARE(folder.bytes("k6はなこ.dat"), a_book);

    // Closed without a name after all: the shared book.
    screen.close();
    // The shared book is chosen even though mode 2 was active when the dialog closed.
    QVERIFY(!folder.state.personal_grade_book);
}

void TestLearnerDialog::refused_names_leave_no_file_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("message"); // whether a message tells why
    // An empty name keeps the screen open without a word.
    QTest::newRow("empty") << QString() << false;
    // Each row with a message must produce exactly one notice titled "名前を変える。", and no row may
    // change any file.
    QTest::newRow("leads out of the folder") << u"../../x"_qs << true;
    QTest::newRow("backslash") << u"a\\b"_qs << true;
    QTest::newRow("dot first") << u".x"_qs << true;
    QTest::newRow("space last") << u"はな "_qs << true;
    QTest::newRow("comma") << u"a,b"_qs << true;
    QTest::newRow("not in code page 932") << u"😀"_qs << true;
    QTest::newRow("too long") << QString(100, u'あ') << true;
    // "jiro" is refused because "Jiro" is listed, so names are compared without regard to case.
    QTest::newRow("differs only in case") << u"jiro"_qs << true;
    // Its book would be the learner list itself.
    QTest::newRow("siyou") << u"siyou"_qs << true;
    // The uppercase form is refused as well, because of the case-blind comparison.
    QTest::newRow("SIYOU") << u"SIYOU"_qs << true;
}

void TestLearnerDialog::refused_names_leave_no_file() {
    QFETCH(QString, name);
    ProgramFolder folder;
    with_learners(folder);
    // A snapshot of every entry in the folder, compared at the end to show that no file was
    // created or removed.
    const QStringList files = folder.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    LearnerDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
    // Setting "x" first means the final text always arrives as a change, even for the empty row.
    screen.name_box->setText(u"x"_qs);
    screen.name_box->setText(name); // a name typed, then mended
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);

    QVERIFY(screen.isVisible());
    QFETCH(bool, message);
    QCOMPARE(folder.services.messages.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(folder.services.messages[0].title, u"名前を変える。"_qs);
        QVERIFY(!folder.services.messages[0].text.isEmpty());
    }
    QVERIFY(folder.state.learner_name.isEmpty());
    // The entry snapshot taken before opening must still match.
    QCOMPARE(folder.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
    QCOMPARE(folder.bytes("k6siyou.dat"), three_learners);
    QCOMPARE(folder.bytes("k6Jiro.dat"), a_book);
    // The "../../x" row must not create a file one level above the folder either.
    QVERIFY(!QFileInfo::exists(folder.dir().absoluteFilePath(u"../x.dat"_qs)));
}

void TestLearnerDialog::deletes_a_learner_and_the_book() {
    ProgramFolder folder;
    with_learners(folder);
    LearnerDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.learner_list->viewport(), Qt::LeftButton, {},
                      row_centre(screen.learner_list, 1));
    QCOMPARE(screen.learner_list->currentItem()->text(), u"はなこ"_qs);

    // The queued No declines the confirmation, so the list and the book must survive the first
    // click.
    folder.services.answers.enqueue(MessageAnswer::No);
    QTest::mouseClick(screen.delete_button, Qt::LeftButton);
    QCOMPARE(folder.services.messages.last().text, u"消していいですか。"_qs);
    QCOMPARE(folder.services.messages.last().title, u"学習者の削除"_qs);
    QCOMPARE(folder.bytes("k6siyou.dat"), three_learners);
    QVERIFY(folder.exists("k6はなこ.dat"));

    // The queued Yes lets the second click remove both the name and its book.
    folder.services.answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(screen.delete_button, Qt::LeftButton);
    QVERIFY(!folder.exists("k6はなこ.dat"));
    QCOMPARE(folder.bytes("k6siyou.dat"), cp932_bytes(u" 2 \r\nたろう\r\nJiro\r\n"_qs));
    // After deleting row 1 of three, the current row is Jiro, the name that followed it.
    QCOMPARE(screen.learner_list->currentItem()->text(), u"Jiro"_qs); // the last name
    QCOMPARE(folder.bytes("k6たろう.dat"), a_book);
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
}

void TestLearnerDialog::deleting_the_last_learner_goes_back_to_everyone() {
    ProgramFolder folder;
    folder.write("k6siyou.dat", " 1 \r\nhana\r\n"); // whose book is already gone
    LearnerDialog screen(folder.context);
    screen.show();
    folder.services.answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(screen.delete_button, Qt::LeftButton);
    // The only message is the confirmation, so a book that is already missing raises no further
    // notice.
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(folder.bytes("k6siyou.dat"), QByteArray(" 0 \r\n"));
    QVERIFY(screen.everyone_button->isChecked());
    // Emptying the list hides the learner option and the list, and the dialog returns to everyone.
    QVERIFY(!screen.choose_learner_button->isVisible() && !screen.learner_list->isVisible());
    QCOMPARE(screen.mode(), 0);
    QVERIFY(!folder.state.personal_grade_book);
}

void TestLearnerDialog::deletes_all_learners() {
    ProgramFolder folder;
    with_learners(folder);
    LearnerDialog screen(folder.context);
    screen.show();
    folder.services.answers.enqueue(MessageAnswer::Yes);
    screen.delete_all_action->trigger();
    QCOMPARE(folder.services.messages.last().title, u"学習者をすべて削除"_qs);
    // The pattern k6* matches the list and every book, and only the list is left.
    QCOMPARE(folder.dir().entryList({u"k6*"_qs}), QStringList{u"k6siyou.dat"_qs});
    QCOMPARE(folder.bytes("k6siyou.dat"), QByteArray(" 0 \r\n"));
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
    QVERIFY(screen.everyone_button->isChecked());
    QVERIFY(!screen.choose_learner_button->isVisible() && !screen.learner_list->isVisible());
    // With no learners left, there is nothing for delete-all to do, so its action is disabled.
    QVERIFY(!screen.delete_all_action->isEnabled());
}

void TestLearnerDialog::close_box_leaves_the_shared_book_chosen() {
    ProgramFolder folder;
    with_learners(folder);
    // The stale personal choice and the row clicked below must both be dropped when the close box
    // is used.
    folder.state.personal_grade_book = true;
    folder.state.learner_name = u"はなこ"_qs;
    LearnerDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.learner_list->viewport(), Qt::LeftButton, {},
                      row_centre(screen.learner_list, 1));
    screen.close();
    QVERIFY(!folder.state.personal_grade_book);
    QVERIFY(folder.state.learner_name.isEmpty());

    LearnerDialog escaped(folder.context);
    escaped.show();
    // Escape closes the dialog and falls back to the shared book, just as the close box does.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QVERIFY(!escaped.isVisible());
    QVERIFY(!folder.state.personal_grade_book);
}

void TestLearnerDialog::missing_or_unreadable_list_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("told");
    // A missing list raises no notice, while an unreadable one is reported once. Both open in
    // everyone mode.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("bad count") << QByteArray("many\r\n") << true;
    QTest::newRow("bad bytes") << QByteArray(" 1 \r\n\x82\r\n") << true;
}

void TestLearnerDialog::missing_or_unreadable_list() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, told);
    ProgramFolder folder;
    // remove must succeed, which shows that ProgramFolder provides a list by default.
    if (bytes.isEmpty())
        QVERIFY(QFile::remove(folder.path("k6siyou.dat")));
    else
        folder.write("k6siyou.dat", bytes);
    LearnerDialog screen(folder.context);
    screen.show();
    QCOMPARE(folder.services.messages.size(), told ? 1 : 0);
    QVERIFY(screen.everyone_button->isChecked());
    // Opening only reads the list, so the file is left exactly as it was.
    QCOMPARE(folder.bytes("k6siyou.dat"), bytes);

    // Adding a learner after being told writes a new list.
    QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
    type_in(screen.name_box, u"hana"_qs);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    // Adding a learner replaces the bad or missing list with a new one that holds only the new
    // name.
    QCOMPARE(folder.bytes("k6siyou.dat"), QByteArray(" 1 \r\nhana\r\n"));
    QCOMPARE(folder.bytes("k6hana.dat"), QByteArray(" 0 \r\n"));
}

void TestLearnerDialog::names_are_checked_against_the_list_as_it_stands() {
    ProgramFolder folder;
    with_learners(folder);
    LearnerDialog screen(folder.context);
    screen.show();
    // Another machine adds さくら after this screen read the list.
    QCOMPARE(add_learner_to_list(folder.dir(), u"さくら"_qs).status, ListChange::Status::Saved);

    QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
    type_in(screen.name_box, u"さくら"_qs);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    QVERIFY(screen.isVisible());
    QCOMPARE(folder.services.messages.size(), 1);
    QCOMPARE(folder.services.messages[0].text, u"同じ名前はだめです。"_qs);
    // The refusal rereads the list, so さくら now shows as a fourth row.
    QCOMPARE(screen.learner_list->count(), 4); // the list now shows さくら
    // Delete stays disabled while a new name is being entered.
    QVERIFY(!screen.delete_button->isEnabled());

    type_in(screen.name_box, u"じろう"_qs);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QCOMPARE(folder.state.learner_name, u"じろう"_qs);
    QCOMPARE(folder.bytes("k6siyou.dat"),
             cp932_bytes(u" 5 \r\nたろう\r\nはなこ\r\nJiro\r\nさくら\r\nじろう\r\n"_qs));
}

void TestLearnerDialog::deleting_all_keeps_a_learner_added_elsewhere() {
    ProgramFolder folder;
    with_learners(folder);
    LearnerDialog screen(folder.context);
    screen.show();
    // add_learner_to_list also writes a book for さくら, which must survive the delete-all below.
    QCOMPARE(add_learner_to_list(folder.dir(), u"さくら"_qs).status, ListChange::Status::Saved);
    folder.services.answers.enqueue(MessageAnswer::Yes);
    screen.delete_all_action->trigger();
    // Delete-all removes only the names the dialog had read, so the name added later remains,
    // along with its book.
    QCOMPARE(folder.bytes("k6siyou.dat"), cp932_bytes(u" 1 \r\nさくら\r\n"_qs));
    QCOMPARE(folder.dir().entryList({u"k6*"_qs}),
             (QStringList{u"k6siyou.dat"_qs, u"k6さくら.dat"_qs}));
    QCOMPARE(screen.learner_list->count(), 1);
    QCOMPARE(screen.learner_list->item(0)->text(), u"さくら"_qs);
    QVERIFY(screen.learner_list->isVisible());
}

void TestLearnerDialog::busy_list_asks_to_try_again() {
    ProgramFolder folder;
    with_learners(folder);
    LearnerDialog screen(folder.context);
    screen.show();
    // A lock held on the list makes the dialog's save find it busy. The queued No declines
    // retrying, so nothing is written.
    FileLock other_machine(folder.path("k6siyou.dat"));
    QCOMPARE(other_machine.acquire(), FileLock::Status::Locked);
    folder.services.answers.enqueue(MessageAnswer::No);
    QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
    type_in(screen.name_box, u"じろう"_qs);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);

    QVERIFY(screen.isVisible());
    QCOMPARE(folder.services.messages.size(), 1);
    QVERIFY(folder.services.messages[0].text.startsWith(
        u"「k6siyou.dat」を、ほかのコンピュータが使っています。"_qs));
    // The busy notice offers Yes and No, with Yes meaning try again.
    QCOMPARE(folder.services.messages[0].buttons, MessageButtons::YesNo);
    QCOMPARE(folder.bytes("k6siyou.dat"), three_learners);
    QVERIFY(!folder.exists("k6じろう.dat"));
    QVERIFY(folder.state.learner_name.isEmpty());
}

void TestLearnerDialog::learners_live_in_the_results_folder() {
    ProgramFolder folder;
    with_learners(folder);
    QTemporaryDir shared;
    // Pointing the results location at another folder moves reading and writing of the list and
    // books there.
    folder.state.results_location.folder = shared.path();
    LearnerDialog screen(folder.context);
    screen.show();
    QVERIFY(screen.everyone_button->isChecked()); // the shared folder has no learners yet
    QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
    type_in(screen.name_box, u"じろう"_qs);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    const QDir in_shared(shared.path());
    QVERIFY(in_shared.exists(u"k6じろう.dat"_qs));
    QFile list(in_shared.filePath(u"k6siyou.dat"_qs));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(), cp932_bytes(u" 1 \r\nじろう\r\n"_qs));
    // The program folder's own list and books are left untouched.
    QCOMPARE(folder.bytes("k6siyou.dat"), three_learners);
    QVERIFY(!folder.exists("k6じろう.dat"));
}

QTEST_MAIN(TestLearnerDialog)
#include "test_learnerdialog.moc"
