/*
 * Drives the problem editor window through its buttons, menu items and keys, then checks the shown
 * fields and labels, the shared problem state, the messages and file dialogs asked of the
 * services, and the bytes of saved files. Each test builds an Editor around a fresh ProgramFolder
 * whose FakeServices answer dialogs from queues (open_names, save_names, answers) and record what
 * was asked, so a test enqueues an answer before the click that needs it; with nothing queued, the
 * tests expect the dialog to count as cancelled or declined. Helpers type the numbered problem n,
 * build the text a set of such problems is saved as, and read back the four fields, so each
 * expectation follows from problem numbers alone.
 */
#include "problems/problemeditor.h"
#include "programfolder.h"
#include "shell/layout.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestProblemEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opens_empty_with_its_controls_in_place();
    void typing_is_limited();
    void forward_past_ten_keeps_the_tenth_only_on_save();
    void back_does_not_keep_the_fields();
    void a_new_set_forward_shows_no_position_and_length();
    void deletes_data();
    void deletes();
    void deleting_the_only_problem();
    void save_needs_ten_and_a_cancel_loses_nothing();
    void save_then_load_back_equal();
    void load_five_then_extend_to_ten();
    void cancelled_open_changes_nothing();
    void failed_load_keeps_the_set_data();
    void failed_load_keeps_the_set();
    void a_negative_count_is_refused_and_deleting_stays_in_the_table();
    void refusals_lose_nothing_data();
    void refusals_lose_nothing();
    void start_over();
    void leaving_and_help();
};

namespace {

// The editor on a fresh program folder that is also the problem folder.
struct Editor {
    // Supplies the context, shared state, fake services, fake navigator and a directory for files
    // the tests write and read.
    ProgramFolder folder;
    // Held by pointer so the screen is built only after the problem folder is set in the
    // constructor.
    std::unique_ptr<ProblemEditor> screen;

    Editor() {
        // The marker makes the problem folder the program folder itself, which
        // save_then_load_back_equal checks as the folder the dialogs open in.
        folder.state.problem_folder = app_path_marker;
        screen = std::make_unique<ProblemEditor>(folder.context);
        screen->show();
        screen->activateWindow();
        // The hasFocus checks and key clicks in the tests assume an active window.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }
    FakeServices &services() { return folder.services; }
    SharedState &state() { return folder.state; }
};

// Types text as a Japanese input method hands it over.
void type(QLineEdit *field, const QString &text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

void type_problem(ProblemEditor &screen, const QString &sentence, const QString &answer,
                  const QString &position, const QString &length) {
    type(screen.sentence_field, sentence);
    type(screen.answer_field, answer);
    type(screen.position_field, position);
    type(screen.length_field, length);
}

// Problem n (from 1) of the sets the tests write: "ぶんN" / "字" and N in kanji /
// position N % 9 + 1 / length 2.
QString sentence(int n) {
    return QStringLiteral("ぶん%1").arg(n);
}
QString answer(int n) {
    // n must be 1 to 10, the count of kanji numerals in the string; problem 1 gets the first of
    // them.
    return u'字' + QStringLiteral("一二三四五六七八九十").at(n - 1);
}
int position(int n) {
    // Worked numbers: position(8) is 9, position(9) is 1 and position(10) is 2, so every position
    // stays one digit and fits the one-character field.
    return n % 9 + 1;
}

void type_numbered(ProblemEditor &screen, int n) {
    type_problem(screen, sentence(n), answer(n), QString::number(position(n)), QStringLiteral("2"));
}

// Types problems first to last, each but the last moved past with Enter: the last stays in the
// fields only.
void type_numbered(ProblemEditor &screen, int first, int last) {
    for (int n = first; n <= last; ++n) {
        type_numbered(screen, n);
        if (n < last)
            QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    }
}

// The file of problems 1 to count as type_numbered writes them.
QString numbered_file(int count) {
    // The first line holds the last index, count - 1, not the count; each problem then follows as
    // one CRLF-ended record, for example count 1 gives "0" and then the record "ぶん1","字一",2,2.
    QString text = QStringLiteral("%1\r\n").arg(count - 1);
    for (int n = 1; n <= count; ++n)
        text +=
            QStringLiteral("\"%1\",\"%2\",%3,2\r\n").arg(sentence(n), answer(n)).arg(position(n));
    return text;
}

// Order is sentence, answer, position, length, matching numbered_fields.
QStringList fields(const ProblemEditor &screen) {
    return {screen.sentence_field->text(), screen.answer_field->text(),
            screen.position_field->text(), screen.length_field->text()};
}

QStringList numbered_fields(int n) {
    return {sentence(n), answer(n), QString::number(position(n)), QStringLiteral("2")};
}

void load(Editor &editor, const QString &name) {
    // The name is queued before the click because the click takes it from the fake open dialog at
    // once.
    editor.services().open_names.enqueue(editor.folder.path(name));
    QTest::mouseClick(editor.screen->load_button, Qt::LeftButton);
}

} // namespace

void TestProblemEditor::initTestCase() {
    // A fixed style and font faces keep the pixel sizes and rectangles compared in
    // opens_empty_with_its_controls_in_place the same on every platform.
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
}

void TestProblemEditor::opens_empty_with_its_controls_in_place() {
    ProgramFolder folder;
    // Sentences are the cover screen's to empty; positions and lengths are the editor's.
    folder.state.sentences[1] = QStringLiteral("まえのぶん");
    folder.state.word_positions[3] = 4;
    folder.state.last_index = 9;
    ProblemEditor screen(folder.context);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QCOMPARE(screen.windowTitle(), QStringLiteral("問題を作る"));
    // The label opens in full-width digits without spaces; once moved it reads as problem_label
    // builds it, with spaces.
    QCOMPARE(screen.number_label->text(), QStringLiteral("第１問"));
    QCOMPARE(screen.total_label->text(), QString());
    QCOMPARE(fields(screen), QStringList(4));
    QCOMPARE(folder.state.last_index, 0);
    QCOMPARE(folder.state.word_positions[3], 0);
    QCOMPARE(folder.state.sentences[1], QStringLiteral("まえのぶん"));

    // Fixed size, every control whole in the client area below the menu bar.
    QCOMPARE(screen.minimumSize(), screen.maximumSize());
    QWidget *client = screen.centralWidget();
    QCOMPARE(client->size(), ProblemEditor::client_size);
    QVERIFY(client->geometry().top() >= screen.menuBar()->geometry().bottom());
    // Only direct children are checked, each required to lie wholly inside the client area.
    for (QWidget *control : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(client->rect().contains(control->geometry()), qPrintable(control->objectName()));
    QCOMPARE(screen.next_button->geometry(), QRect(80, 192, 105, 33));
    QCOMPARE(screen.sentence_field->geometry(), QRect(8, 80, 457, 49));
    // Being the default button is what makes Enter in a field move forward.
    QVERIFY(screen.next_button->isDefault());

    QStringList menus;
    for (QAction *action : screen.menuBar()->actions())
        menus << action->text();
    QCOMPARE(menus, (QStringList{"えらぶ", "問題", "位置と文字数について"}));
    // The help item is a bare menu-bar action without a submenu, so clicking it acts at once, as
    // leaving_and_help uses.
    QVERIFY(screen.help_item->menu() == nullptr);
}

void TestProblemEditor::typing_is_limited() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    type_problem(screen, "あいうえおかきくけこさし", "川原川", "12", "34");
    // Each field keeps only what fits: ten characters for the sentence, two for the answer, and
    // one digit each for position and length.
    QCOMPARE(fields(screen), (QStringList{"あいうえおかきくけこ", "川原", "1", "3"}));

    // A loaded position of two digits is shown whole and kept as it was.
    editor.folder.write_cp932("wide.ka6", "0\r\n\"あいうえおかきくけこ\",\"子\",10,1\r\n");
    load(editor, "wide.ka6");
    QCOMPARE(fields(screen), (QStringList{"あいうえおかきくけこ", "子", "10", "1"}));
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    QCOMPARE(editor.state().word_positions[0], 10);
    // Shortened by the user, it is held to one character again.
    QTest::mouseClick(screen.back_button, Qt::LeftButton);
    screen.position_field->setFocus();
    // end(false) puts the cursor at the end without selecting, so Backspace takes off the last
    // digit and leaves "1"; the field is then full again and refuses "56".
    screen.position_field->end(false);
    QTest::keyClick(screen.position_field, Qt::Key_Backspace);
    QTest::keyClicks(screen.position_field, "56");
    QCOMPARE(screen.position_field->text(), QStringLiteral("1"));
}

void TestProblemEditor::forward_past_ten_keeps_the_tenth_only_on_save() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    for (int n = 1; n <= 9; ++n) {
        type_numbered(screen, n);
        // Odd problems move on with Enter and even ones with the menu item, so both ways are
        // checked with the same expectations.
        if (n % 2) // Enter and the menu item move alike
            QTest::keyClick(screen.sentence_field, Qt::Key_Return);
        else
            screen.next_item->trigger();
        QCOMPARE(screen.number_label->text(), QStringLiteral("第 %1 問").arg(n + 1));
        QCOMPARE(screen.total_label->text(), QStringLiteral("全部で %1 問です。").arg(n + 1));
        QCOMPARE(editor.state().last_index, n);
        QVERIFY(screen.sentence_field->hasFocus());
    }
    type_numbered(screen, 10);
    // At the tenth problem, next does not move on: the label stays at 10 and the fields are not
    // kept into the state.
    QTest::mouseClick(screen.next_button, Qt::LeftButton);
    QCOMPARE(screen.number_label->text(), QStringLiteral("第10問"));
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 10 問です。"));
    QCOMPARE(fields(screen), numbered_fields(10));
    QCOMPARE(editor.state().last_index, 9);
    QCOMPARE(editor.state().sentences[9], QString()); // not kept yet
    // The ninth was kept when the editor moved on from it.
    QCOMPARE(editor.state().word_positions[8], position(9));

    // Back from there: what the tenth showed is gone.
    QTest::mouseClick(screen.back_button, Qt::LeftButton);
    QCOMPARE(fields(screen), numbered_fields(9));
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    // Going back from the tenth dropped its fields, so moving forward again shows an empty tenth.
    QCOMPARE(screen.sentence_field->text(), QString());
}

void TestProblemEditor::back_does_not_keep_the_fields() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    QTest::mouseClick(screen.back_button, Qt::LeftButton); // nothing before the first
    QCOMPARE(screen.number_label->text(), QStringLiteral("第１問"));

    type_numbered(screen, 1);
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    type_numbered(screen, 2);
    screen.back_item->trigger();
    QCOMPARE(screen.number_label->text(), QStringLiteral("第 1 問"));
    QCOMPARE(fields(screen), numbered_fields(1));
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 2 問です。"));
    // Going back does not keep the fields of the problem left behind.
    QCOMPARE(editor.state().sentences[1], QString());

    // Enter on a button that has the focus presses that button.
    type(screen.sentence_field, "かきかえ");
    // Enter here moves to problem 2 and keeps the new text into problem 1; pressing back then
    // shows it again.
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    screen.back_button->setFocus();
    // With the back button focused, Enter presses back instead of the default next button.
    QTest::keyClick(screen.back_button, Qt::Key_Return);
    QCOMPARE(screen.number_label->text(), QStringLiteral("第 1 問"));
    QCOMPARE(screen.sentence_field->text(), QStringLiteral("かきかえ"));
}

void TestProblemEditor::a_new_set_forward_shows_no_position_and_length() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    type_numbered(screen, 1, 3);
    // Enter keeps problem 3 and moves to an empty fourth; three backs then reach problem 1.
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    QTest::mouseClick(screen.back_button, Qt::LeftButton);
    QTest::mouseClick(screen.back_button, Qt::LeftButton);
    QCOMPARE(fields(screen), numbered_fields(2));
    QTest::mouseClick(screen.back_button, Qt::LeftButton);
    // In a typed set, moving forward shows a kept problem's sentence and answer but blank position
    // and length.
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    QCOMPARE(fields(screen), (QStringList{sentence(2), answer(2), "", ""}));
    // Keeping those blank fields stores 0 for position and length, while last_index stays 3
    // because the set did not grow.
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    QCOMPARE(editor.state().word_positions[1], 0);
    QCOMPARE(editor.state().word_lengths[1], 0);
    QCOMPARE(editor.state().sentences[1], sentence(2));
    QCOMPARE(editor.state().last_index, 3);
}

void TestProblemEditor::deletes_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("at");        // index of the problem deleted
    QTest::addColumn<bool>("via_menu"); // the menu item instead of the button
    QTest::addColumn<int>("shown");     // problem (from 1, of the old numbering) shown afterwards
    QTest::addColumn<QString>("expected_number");
    // Trace: deleting index 0 of six shows old problem 2 labelled as the first, while deleting
    // index 5 steps back to old problem 5.
    QTest::newRow("middle of six") << 6 << 2 << false << 2 << "第 2 問";
    QTest::newRow("first of six") << 6 << 0 << true << 2 << "第 1 問";
    QTest::newRow("last of six") << 6 << 5 << false << 5 << "第 5 問";
    QTest::newRow("middle of ten") << 10 << 4 << true << 4 << "第 4 問";
}

void TestProblemEditor::deletes() {
    QFETCH(int, count);
    QFETCH(int, at);
    QFETCH(bool, via_menu);
    QFETCH(int, shown);
    QFETCH(QString, expected_number);
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    editor.folder.write_cp932("set.ka6", numbered_file(count));
    load(editor, "set.ka6");
    // Each Enter moves one problem forward through the loaded set, reaching index at.
    for (int i = 0; i < at; ++i)
        QTest::keyClick(screen.sentence_field, Qt::Key_Return);

    // Not confirmed: nothing changes.
    QTest::mouseClick(screen.delete_button, Qt::LeftButton);
    QCOMPARE(editor.state().last_index, count - 1);
    QCOMPARE(fields(screen), numbered_fields(at + 1));

    // Messages from the declined attempt are cleared so only the confirmed attempt's are checked.
    editor.services().messages.clear();
    editor.services().answers.enqueue(MessageAnswer::Yes);
    if (via_menu)
        screen.delete_item->trigger();
    else
        QTest::mouseClick(screen.delete_button, Qt::LeftButton);

    QStringList asked;
    for (const FakeServices::Message &message : editor.services().messages) {
        QCOMPARE(message.title, QStringLiteral("問題の削除"));
        asked << message.text;
    }
    QStringList expected_asked{"この問題を消していいですか。もどすことはできません。"};
    // Deleting the last problem of the set first shows a notice, then the usual confirmation.
    if (at == count - 1)
        expected_asked.prepend("この問題が最後です。");
    QCOMPARE(asked, expected_asked);

    QCOMPARE(screen.number_label->text(), expected_number);
    QCOMPARE(fields(screen), numbered_fields(shown));
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で %1 問です。").arg(count - 1));
    QCOMPARE(editor.state().last_index, count - 2);
    for (int i = 0; i < count - 1; ++i)
        QCOMPARE(editor.state().sentences[i], sentence(i < at ? i + 1 : i + 2));
    QCOMPARE(editor.state().sentences[count - 1], QString());
    QCOMPARE(editor.state().word_positions[count - 1], 0);
}

void TestProblemEditor::deleting_the_only_problem() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    type_numbered(screen, 1);
    editor.services().answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(screen.delete_button, Qt::LeftButton);
    // One Yes is enough: the notice that this is the last problem and then the confirmation make
    // two messages.
    QCOMPARE(editor.services().messages.size(), 2);
    QCOMPARE(editor.services().messages[0].text, QStringLiteral("この問題が最後です。"));
    QCOMPARE(screen.total_label->text(), QStringLiteral("問題がありません。"));
    // The typed fields still show after the only problem is deleted, while last_index stays 0 and
    // the label returns to its opening form.
    QCOMPARE(fields(screen), numbered_fields(1));
    QCOMPARE(editor.state().last_index, 0);
    QCOMPARE(screen.number_label->text(), QStringLiteral("第１問"));
}

void TestProblemEditor::save_needs_ten_and_a_cancel_loses_nothing() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    type_numbered(screen, 1, 9);
    // Only nine problems exist, with the ninth still in the fields: the save is refused with one
    // message and no dialog.
    QTest::mouseClick(screen.save_button, Qt::LeftButton);
    QCOMPARE(editor.services().messages.size(), 1);
    QCOMPARE(editor.services().messages[0].text,
             QStringLiteral("問題は１０問必ず作成してください。"));
    QCOMPARE(editor.services().messages[0].title, QStringLiteral("問題数がたりません。"));
    QVERIFY(editor.services().save_dialogs.isEmpty());
    QCOMPARE(fields(screen), numbered_fields(9));
    QCOMPARE(editor.state().sentences[8], QString()); // nothing kept

    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    type_numbered(screen, 10);
    // Cancelled twice, by the menu and by the button: no name given, nothing written or lost.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt == 1)
            screen.save_item->trigger();
        else
            QTest::mouseClick(screen.save_button, Qt::LeftButton);
        // No save name is queued, so each attempt opens one dialog, which counts as cancelled.
        QCOMPARE(editor.services().save_dialogs.size(), attempt);
        QCOMPARE(editor.services().messages.size(), 1);
        QCOMPARE(fields(screen), numbered_fields(10));
        QCOMPARE(screen.number_label->text(), QStringLiteral("第 10 問"));
        QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 10 問です。"));
        QCOMPARE(editor.state().last_index, 9);
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(editor.state().sentences[n - 1], sentence(n));
        // Cancelling writes no file at all.
        QCOMPARE(editor.folder.dir().entryList({"*.ka6"}), QStringList());
    }
    // Back and forth through the kept set, as a teacher checking it would.
    QTest::mouseClick(screen.back_button, Qt::LeftButton);
    QCOMPARE(fields(screen), numbered_fields(9));

    // Saved after all: the file holds all ten, and only now the editor starts a new set.
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    type_numbered(screen, 10);
    editor.services().save_names.enqueue(editor.folder.path("set.ka6"));
    // With a name queued the save goes through; the file must match the text of ten numbered
    // problems encoded in CP932.
    QTest::mouseClick(screen.save_button, Qt::LeftButton);
    QCOMPARE(editor.services().messages.size(), 1);
    QCOMPARE(editor.folder.bytes("set.ka6"), cp932_bytes(numbered_file(10)));
    QCOMPARE(fields(screen), QStringList(4));
    QCOMPARE(screen.number_label->text(), QStringLiteral("第 1 問"));
    QCOMPARE(screen.total_label->text(), QString());
    QVERIFY(screen.sentence_field->hasFocus());
    SharedState empty;
    empty.problem_folder = app_path_marker;
    // The cast limits the comparison to the problem-set members, which must all be back to their
    // defaults after a save.
    QVERIFY(static_cast<ProblemSet &>(editor.state()) == empty);
}

void TestProblemEditor::save_then_load_back_equal() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    type_numbered(screen, 1, 10);
    editor.services().save_names.enqueue(editor.folder.path("set.ka6"));
    QTest::mouseClick(screen.save_button, Qt::LeftButton);

    QCOMPARE(editor.services().save_dialogs.size(), 1);
    const FakeServices::FileDialog &dialog = editor.services().save_dialogs[0];
    // Both dialogs must open in the problem folder, here the program folder's directory.
    QCOMPARE(dialog.folder, editor.folder.dir().absolutePath());
    QCOMPARE(dialog.filters.size(), 1);
    QCOMPARE(dialog.filters[0].description, QStringLiteral("漢字問題６年"));
    QCOMPARE(dialog.filters[0].pattern, QStringLiteral("*.ka6"));
    QCOMPARE(dialog.default_suffix, QStringLiteral("ka6"));
    QCOMPARE(editor.folder.bytes("set.ka6"), cp932_bytes(numbered_file(10)));
    QVERIFY(editor.services().messages.isEmpty());
    QCOMPARE(fields(screen), QStringList(4));
    QCOMPARE(editor.state().last_index, 0);
    QCOMPARE(editor.state().sentences[0], QString());

    load(editor, "set.ka6");
    QCOMPARE(editor.services().open_dialogs.size(), 1);
    const FakeServices::FileDialog &open = editor.services().open_dialogs[0];
    QCOMPARE(open.folder, editor.folder.dir().absolutePath());
    // The open dialog offers two filters; only the second is checked here, for the other file
    // suffix.
    QCOMPARE(open.filters.size(), 2);
    QCOMPARE(open.filters[1].description, QStringLiteral("漢字問題ファイル"));
    QCOMPARE(open.filters[1].pattern, QStringLiteral("*.kam"));
    QCOMPARE(screen.number_label->text(), QStringLiteral("第1問"));
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 10 問です。"));
    // Enter walks forward through the loaded set, each problem showing exactly what was saved.
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(fields(screen), numbered_fields(n));
        QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    }
    QCOMPARE(screen.number_label->text(), QStringLiteral("第10問"));
}

void TestProblemEditor::load_five_then_extend_to_ten() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    editor.folder.write_cp932("five.kam", numbered_file(5));
    load(editor, "five.kam");
    QCOMPARE(screen.number_label->text(), QStringLiteral("第1問"));
    // The total stays at five while moving inside the loaded set.
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 5 問です。"));
    QCOMPARE(fields(screen), numbered_fields(1));
    for (int n = 2; n <= 5; ++n) {
        QTest::keyClick(screen.sentence_field, Qt::Key_Return);
        QCOMPARE(fields(screen), numbered_fields(n));
        QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 5 問です。"));
    }
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    // Moving past the last loaded problem adds a sixth entry; in a loaded set its position and
    // length show as "0" rather than blank.
    QCOMPARE(fields(screen), (QStringList{"", "", "0", "0"}));
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 6 問です。"));
    type_numbered(screen, 6, 10);
    editor.services().save_names.enqueue(editor.folder.path("ten.ka6"));
    QTest::mouseClick(screen.save_button, Qt::LeftButton);
    // A set loaded from the other suffix and extended to ten saves the same bytes as ten typed
    // problems.
    QCOMPARE(editor.folder.bytes("ten.ka6"), cp932_bytes(numbered_file(10)));
}

void TestProblemEditor::cancelled_open_changes_nothing() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    type_numbered(screen, 1, 2);
    const SharedState before = editor.state();
    // No open name is queued, so the dialog counts as cancelled and nothing may change.
    QTest::mouseClick(screen.load_button, Qt::LeftButton);
    QCOMPARE(editor.services().open_dialogs.size(), 1);
    QVERIFY(editor.services().messages.isEmpty());
    QCOMPARE(fields(screen), numbered_fields(2));
    QCOMPARE(screen.number_label->text(), QStringLiteral("第 2 問"));
    QVERIFY(static_cast<ProblemSet &>(editor.state()) == before);
}

void TestProblemEditor::failed_load_keeps_the_set_data() {
    QTest::addColumn<QString>("file");
    // Count 12 with thirteen records: more than a set holds.
    QString too_many = numbered_file(10);
    // The leading "9" is replaced with "12", and three more records make thirteen, more than the
    // ten entries a set holds.
    too_many.replace(0, 1, QStringLiteral("12"));
    too_many += QStringLiteral("\"a\",\"b\",1,1\r\n\"a\",\"b\",1,1\r\n\"a\",\"b\",1,1\r\n");
    QTest::newRow("count above 9") << too_many;
    // A count below 0 would put the last problem before the start of the tables.
    QTest::newRow("count -1") << QStringLiteral("-1\r\n");
    // mid(3) drops the three characters of the first line, leaving only the three records after
    // the count.
    QTest::newRow("count -1 with records") << QStringLiteral("-1\r\n") + numbered_file(3).mid(3);
    QTest::newRow("count -32768") << QStringLiteral("-32768\r\n");
}

void TestProblemEditor::failed_load_keeps_the_set() {
    QFETCH(QString, file);
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    editor.folder.write_cp932("five.ka6", numbered_file(5));
    load(editor, "five.ka6");
    // The snapshot is taken at problem 2, after Enter kept problem 1.
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    const SharedState before = editor.state();

    editor.folder.write_cp932("bad.ka6", file);
    load(editor, "bad.ka6");
    QCOMPARE(editor.services().messages.size(), 1);
    QCOMPARE(editor.services().messages[0].text, QStringLiteral("この問題は読み込めません。"));
    QCOMPARE(editor.services().messages[0].title, QStringLiteral("エラー"));
    QVERIFY(static_cast<ProblemSet &>(editor.state()) == before);
    QCOMPARE(fields(screen), numbered_fields(2));
    QCOMPARE(screen.number_label->text(), QStringLiteral("第 2 問"));
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 5 問です。"));

    // No longer a loaded set: moving on shows no position and length.
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    QCOMPARE(fields(screen), (QStringList{sentence(3), answer(3), "", ""}));

    // Deleting works on the set that was kept, within its five problems.
    editor.services().answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(screen.delete_button, Qt::LeftButton);
    // Deleting at problem 3 leaves last_index 3: entry 2 now holds problem 4 and entry 4 is
    // emptied.
    QCOMPARE(editor.state().last_index, 3);
    QCOMPARE(editor.state().sentences[2], sentence(4));
    QCOMPARE(editor.state().sentences[4], QString());
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 4 問です。"));
}

void TestProblemEditor::a_negative_count_is_refused_and_deleting_stays_in_the_table() {
    // A fresh editor, as the fault was found: the file chosen first, then けす and はい.
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    editor.folder.write_cp932("minus.ka6", QStringLiteral("-1\r\n"));
    load(editor, "minus.ka6");
    QCOMPARE(editor.services().messages.size(), 1);
    QCOMPARE(editor.services().messages[0].text, QStringLiteral("この問題は読み込めません。"));
    QCOMPARE(screen.total_label->text(), QString());
    // A refused file leaves last_index at 0 and the total label empty, as on opening.
    QCOMPARE(editor.state().last_index, 0);

    editor.services().answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(screen.delete_button, Qt::LeftButton);
    // Deleting the only entry leaves last_index at 0 rather than below the table.
    QCOMPARE(editor.state().last_index, 0);
    QCOMPARE(screen.total_label->text(), QStringLiteral("問題がありません。"));
}

void TestProblemEditor::refusals_lose_nothing_data() {
    QTest::addColumn<int>("problem"); // from 1
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("save_name"); // empty: the dialog must not open
    QTest::addColumn<QString>("message");
    QTest::newRow("double quote in a sentence") << 3 << "\"かわ\""
                                                << "川"
                                                << ""
                                                << "３問目の問題文に使えない文字「\"」があります。";
    QTest::newRow("unstorable answer of the tenth, kept only on save")
        << 10 << "かふぇ"
        << "é"
        << ""
        << "１０問目の答えに使えない文字「é」があります。";
    // The subfolder does not exist, so the save dialog opens but the file cannot be written.
    QTest::newRow("folder not writable") << 4 << "かわ"
                                         << "川"
                                         << "missing/set.ka6"
                                         << "問題を保存できませんでした。\r";
}

void TestProblemEditor::refusals_lose_nothing() {
    QFETCH(int, problem);
    QFETCH(QString, sentence);
    QFETCH(QString, answer);
    QFETCH(QString, save_name);
    QFETCH(QString, message);
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    for (int n = 1; n <= 10; ++n) {
        // The problem under test is typed with position 1 and length 2 in place of its numbered
        // fields.
        if (n == problem)
            type_problem(screen, sentence, answer, "1", "2");
        else
            type_numbered(screen, n);
        if (n < 10)
            QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    }
    if (!save_name.isEmpty())
        editor.services().save_names.enqueue(editor.folder.path(save_name));
    QTest::mouseClick(screen.save_button, Qt::LeftButton);

    QCOMPARE(editor.services().messages.size(), 1);
    // Only the start of the message is compared, so whatever follows it is not checked.
    QVERIFY2(editor.services().messages[0].text.startsWith(message),
             qPrintable(editor.services().messages[0].text));
    QCOMPARE(editor.services().messages[0].title, QStringLiteral("保存できません"));
    QCOMPARE(editor.services().save_dialogs.size(), save_name.isEmpty() ? 0 : 1);
    QCOMPARE(editor.folder.dir().entryList({"*.ka6"}), QStringList());

    // Everything typed is still there, and the set can be mended and saved.
    QCOMPARE(screen.number_label->text(), QStringLiteral("第 10 問"));
    QCOMPARE(screen.sentence_field->text(), problem == 10 ? sentence : QStringLiteral("ぶん10"));
    QCOMPARE(editor.state().last_index, 9);
    // Even when the odd problem is the tenth, the state holds it: the save keeps the tenth before
    // it refuses.
    QCOMPARE(editor.state().sentences[problem - 1], sentence);
    QCOMPARE(editor.state().answers_for_writing[problem - 1], answer);
    // Moving back and forward again in a new set empties the positions: type them anew.
    for (int i = 10; i > problem; --i)
        screen.back_item->trigger();
    type_numbered(screen, problem, 10);
    editor.services().save_names.enqueue(editor.folder.path("mended.ka6"));
    QTest::mouseClick(screen.save_button, Qt::LeftButton);
    QCOMPARE(editor.folder.bytes("mended.ka6"), cp932_bytes(numbered_file(10)));
}

void TestProblemEditor::start_over() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    editor.state().answers_for_reading[0] = QStringLiteral("よみ");
    type_numbered(screen, 1, 3);
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    // Starting over asks for no confirmation.
    screen.start_over_item->trigger();
    QVERIFY(editor.services().messages.isEmpty());
    QCOMPARE(fields(screen), QStringList(4));
    QCOMPARE(screen.number_label->text(), QStringLiteral("第 1 問"));
    // Unlike a freshly opened editor, the total label shows one problem.
    QCOMPARE(screen.total_label->text(), QStringLiteral("全部で 1 問です。"));
    QCOMPARE(editor.state().last_index, 0);
    QCOMPARE(editor.state().sentences[0], QString());
    QCOMPARE(editor.state().answers_for_writing[2], QString());
    QCOMPARE(editor.state().word_positions[1], 0);
    // Reading answers survive starting over.
    QCOMPARE(editor.state().answers_for_reading[0], QStringLiteral("よみ"));
    QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    QCOMPARE(screen.number_label->text(), QStringLiteral("第 2 問"));
}

void TestProblemEditor::leaving_and_help() {
    Editor editor;
    ProblemEditor &screen = *editor.screen;
    // The help item is clicked where it sits on the menu bar, since it has no submenu to open.
    QTest::mouseClick(screen.menuBar(), Qt::LeftButton, {},
                      screen.menuBar()->actionGeometry(screen.help_item).center());
    QCOMPARE(editor.services().messages.size(), 1);
    QCOMPARE(editor.services().messages[0].title, QStringLiteral("読んでね"));
    QCOMPARE(editor.services().messages[0].text,
             QStringLiteral("位置と文字数を入れると、その部分が\r赤く色が変わります。\r\r"
                            "位置--漢字に変えたい部分が、前から何文字目か。\r"
                            "　　　先頭なら１です。\r\r文字数--読み仮名の文字数です。\r"
                            "　　　　「かわ」は、２です。"));

    screen.quit_item->trigger();
    // Quitting asks the navigator once to end the program.
    QCOMPARE(editor.folder.navigator.ends, 1);

    QTest::mouseClick(screen.cover_button, Qt::LeftButton);
    // The cover button opens the cover screen in place of the editor, which is then hidden.
    QCOMPARE(
        editor.folder.navigator.opened,
        (QList<FakeNavigator::Opened>{{ScreenId::CoverScreen, FakeNavigator::How::Replacing}}));
    QVERIFY(!screen.isVisible());
}

QTEST_MAIN(TestProblemEditor)
#include "test_problemeditor.moc"
