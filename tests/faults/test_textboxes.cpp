// Every text box whose text the program stores or checks, against hostile input: characters
// code page 932 cannot hold, control characters, path separators and very long text. Each box
// either refuses the text with a message, keeping what was stored, or stores it so that it reads
// back whole; none crashes, and none writes a file its reader would refuse. docs/reliability.md
// lists the outcomes.

#include "cover/problemfolderdialog.h"
#include "problems/problemeditor.h"
#include "problems/problemfile.h"
#include "programfolder.h"
#include "reading/readingdrill.h"
#include "results/gradebook.h"
#include "results/gradebookdialog.h"
#include "results/learnerdialog.h"
#include "results/learnerlist.h"
#include "results/resultslocationdialog.h"
#include "shell/layout.h"
#include "shell/settings.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// One data-driven test: each row names a box and an input, and the outcome string try_box reports
// must equal the row's expected string.
class TestTextBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void each_box_answers_each_input_data();
    void each_box_answers_each_input();
};

namespace {

// Stored as an int in the rows and turned back in the test. Sentence and Answer share one helper,
// as do ResultsFolder and ServerHost.
enum class Box {
    ProblemFolder,
    GradeBookName,
    LearnerName,
    Sentence,
    Answer,
    ReadingAnswer,
    ResultsFolder,
    ServerHost
};

// Text arrives from the desktop's input method as a committed string, whatever its length.
void type_in(QLineEdit *box, const QString &text) {
    box->setFocus();
    // Cleared so the box holds only the committed text.
    box->clear();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// Only the first message counts; an empty string means no message came.
QString first_message(const ProgramFolder &folder) {
    return folder.services.messages.isEmpty() ? QString() : folder.services.messages[0].text;
}

// "refused: <message>" when a message came and the file kept its bytes; "stored" when the file
// reads back with the text as typed; "stored, cut to N" when it holds the text cut to N
// characters.
QString outcome(const ProgramFolder &folder, const QByteArray &before, const QByteArray &after,
                const QString &typed, const QString &read_back) {
    // The checks run in order. An unchanged file is a refusal, whatever else happened. A changed
    // file with a message is reported as such. Otherwise the text read back is compared with the
    // storable form of what was typed. For example, 40000 あ cut by a box to 32767 reads back as a
    // prefix and gives "stored, cut to 32767".
    if (after == before)
        return QStringLiteral("refused: ") + first_message(folder);
    if (!first_message(folder).isEmpty())
        return QStringLiteral("written with the message: ") + first_message(folder);
    if (read_back == cp932::to_storable(typed))
        return QStringLiteral("stored");
    if (cp932::to_storable(typed).startsWith(read_back))
        return QStringLiteral("stored, cut to %1").arg(read_back.size());
    // Anything else shows its first 20 characters. The server host's line break row reads back as
    // はな and so gives "stored changed: はな".
    return QStringLiteral("stored changed: ") + read_back.left(20);
}

// The state starts at app_path_marker, so a refused folder leaves the settings file's bytes as
// they were.
QString try_problem_folder(const QString &typed) {
    ProgramFolder folder;
    folder.state.problem_folder = app_path_marker;
    folder.state.font_name = default_font_name;
    const QByteArray before = folder.bytes(settings_file_name);
    ProblemFolderDialog dialog(folder.context);
    dialog.show();
    dialog.path_field->setText(typed);
    QTest::mouseClick(dialog.decide_button, Qt::LeftButton);
    const QByteArray after = folder.bytes(settings_file_name);
    // A written file that the parser refuses reads back as ?, which gives "stored changed: ?"
    // rather than "stored".
    const std::optional<SettingsRecord> read = parse_settings_file(after);
    return outcome(folder, before, after, typed, read ? read->problem_folder : QStringLiteral("?"));
}

// The book file holds only 0, and a record of 3 right answers is pending, so OK has a record to
// write under the typed name. The name read back is that of the last record.
QString try_grade_book_name(const QString &typed) {
    ProgramFolder folder;
    folder.write_cp932(shared_book_file, QStringLiteral("0\r\n"));
    folder.state.record_pending = true;
    folder.state.right_answers = 3;
    folder.state.lesson_description = QStringLiteral("かく,漢字1");
    GradeBookDialog screen(folder.context);
    screen.show();
    const QByteArray before = folder.bytes(shared_book_file);
    type_in(screen.name_box, typed);
    QTest::mouseClick(screen.ok_button, Qt::LeftButton);
    const QByteArray after = folder.bytes(shared_book_file);
    const GradeBookRead read = parse_grade_book(after);
    return outcome(folder, before, after, typed,
                   read.book.records.isEmpty() ? QStringLiteral("?")
                                               : read.book.records.last().name);
}

// Opens the new learner entry, types the name and decides, then reads the list file back.
QString try_learner_name(const QString &typed) {
    ProgramFolder folder;
    const QByteArray before = folder.bytes(learner_list_file);
    LearnerDialog screen(folder.context);
    screen.show();
    QTest::mouseClick(screen.new_learner_button, Qt::LeftButton);
    type_in(screen.name_box, typed);
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    const QByteArray after = folder.bytes(learner_list_file);
    const LearnerListRead read = parse_learner_list(after);
    // No book without its learner, and none outside the folder.
    if (after == before &&
        folder.dir().entryList({QStringLiteral("k6*.dat")}) != QStringList{learner_list_file})
        return QStringLiteral("a book was left: ") + folder.dir().entryList().join(u' ');
    return outcome(folder, before, after, typed,
                   read.names.isEmpty() ? QStringLiteral("?") : read.names.last());
}

// Ten problems typed, the first with the text in the sentence or the answer, then saved.
QString try_problem(Box box, const QString &typed) {
    // outcome is given empty bytes as before, so the file counts as written only if it has
    // content.
    ProgramFolder folder;
    folder.state.problem_folder = app_path_marker;
    ProblemEditor screen(folder.context);
    screen.show();
    for (int n = 1; n <= 10; ++n) {
        type_in(screen.sentence_field,
                n == 1 && box == Box::Sentence ? typed : QStringLiteral("ぶん%1").arg(n));
        type_in(screen.answer_field, n == 1 && box == Box::Answer ? typed : QStringLiteral("字"));
        type_in(screen.position_field, QStringLiteral("1"));
        type_in(screen.length_field, QStringLiteral("2"));
        if (n < 10)
            QTest::keyClick(screen.sentence_field, Qt::Key_Return);
    }
    folder.services.save_names.enqueue(folder.path(QStringLiteral("mine.ka6")));
    QTest::mouseClick(screen.save_button, Qt::LeftButton);
    const QByteArray after = folder.bytes(QStringLiteral("mine.ka6"));
    ProblemSet read;
    // Read back with the writing answer table. The first sentence or answer holds the typed text,
    // since only problem 1 gets it.
    const bool parsed = parse_problem_file(read, after, AnswerTable::Writing);
    const QString field = box == Box::Sentence ? read.sentences[0] : read.answers_for_writing[0];
    return outcome(folder, {}, after, typed, parsed ? field : QStringLiteral("?"));
}

// Ten problems read 川 as かわ, and one answer is checked. The drill is judged by the first sound
// played and by every file keeping its bytes.
QString try_reading_answer(const QString &typed) {
    ProgramFolder folder;
    SharedState &state = folder.state;
    state.last_index = 9;
    for (int i = 0; i < 10; ++i) {
        state.sentences[i] = QStringLiteral("かわであそぶ");
        state.answers_for_reading[i] = QStringLiteral("川");
        state.word_positions[i] = 1;
        state.word_lengths[i] = 2;
    }
    state.font_name = default_font_name;
    // Every file's bytes, taken before the drill exists.
    const QMap<QString, QByteArray> files_before = [&] {
        QMap<QString, QByteArray> files;
        for (const QString &name : folder.dir().entryList(QDir::Files))
            files.insert(name, folder.bytes(name));
        return files;
    }();
    // Deleted before the files are compared, so anything its destructor writes is part of the
    // comparison.
    auto *drill = new ReadingDrill(folder.context);
    drill->show();
    // Found by object name, so a renamed box or button breaks this lookup.
    auto *box = drill->findChild<QLineEdit *>(QStringLiteral("answer_box"));
    type_in(box, typed);
    QTest::mouseClick(drill->findChild<QPushButton *>(QStringLiteral("check_button")),
                      Qt::LeftButton);
    delete drill;
    // A file new since the snapshot is compared with an empty default value, so a new file with
    // any content counts as changed.
    for (const QString &name : folder.dir().entryList(QDir::Files)) {
        if (folder.bytes(name) != files_before.value(name))
            return QStringLiteral("changed ") + name;
    }
    // matigai.wav as the first sound means judged wrong. Any other sounds are reported in full.
    return folder.services.sounds.value(0) == QStringLiteral("matigai.wav")
               ? QStringLiteral("judged wrong, nothing stored")
               : QStringLiteral("judged: ") + folder.services.sounds.join(u' ');
}

// The results location dialog: a shared folder, or a database server's host with the other
// fields filled in well.
QString try_results_location(Box box, const QString &typed) {
    ProgramFolder folder;
    const QByteArray before = folder.bytes(results_location_file_name);
    ResultsLocationDialog screen(folder.context);
    screen.show();
    // The option is clicked before its field is typed in.
    if (box == Box::ResultsFolder) {
        QTest::mouseClick(screen.shared_folder_option, Qt::LeftButton);
        type_in(screen.folder_field, typed);
    } else {
        QTest::mouseClick(screen.server_option, Qt::LeftButton);
        type_in(screen.host_field, typed);
        type_in(screen.port_field, QStringLiteral("5432"));
        type_in(screen.database_field, QStringLiteral("fudemaru"));
        type_in(screen.user_field, QStringLiteral("sensei"));
    }
    QTest::mouseClick(screen.decide_button, Qt::LeftButton);
    const QByteArray after = folder.bytes(results_location_file_name);
    const std::optional<ResultsLocation> read = parse_results_location(after);
    // ? when the file does not parse; otherwise the field of the chosen kind.
    const QString field = !read                       ? QStringLiteral("?")
                          : box == Box::ResultsFolder ? read->folder
                                                      : read->server.host;
    return outcome(folder, before, after, typed, field);
}

// Maps each box to its helper. The return after the switch only covers values outside the enum.
QString try_box(Box box, const QString &typed) {
    switch (box) {
    case Box::ProblemFolder:
        return try_problem_folder(typed);
    case Box::GradeBookName:
        return try_grade_book_name(typed);
    case Box::LearnerName:
        return try_learner_name(typed);
    case Box::Sentence:
    case Box::Answer:
        return try_problem(box, typed);
    case Box::ReadingAnswer:
        return try_reading_answer(typed);
    case Box::ResultsFolder:
    case Box::ServerHost:
        return try_results_location(box, typed);
    }
    return {};
}

} // namespace

// A fixed style and substituted font faces, so the screens do not depend on the desktop's style or
// fonts.
void TestTextBoxes::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    substitute_font_faces();
}

void TestTextBoxes::each_box_answers_each_input_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // The telling character first, so that a box that keeps only a few characters gets it too.
    const QString unstorable = QStringLiteral("😀はな");
    const QString control = QStringLiteral("\u0007はな");
    const QString line_break = QStringLiteral("\nはな");
    const QString separators = QStringLiteral("/..\\はな");
    // 40000 characters, more than any limit the expected outcomes name.
    const QString very_long = QString(40000, u'あ');
    // A row's name joins box and input, as in "problem folder: very long".
    const auto add = [](Box box, const char *box_name, const char *input, const QString &typed,
                        const QString &expected) {
        QTest::addRow("%s: %s", box_name, input) << int(box) << typed << expected;
    };
    // inputs and typed run in parallel: index i names and holds the same input, as does each box's
    // expected[i].
    const char *const inputs[] = {"outside code page 932", "control character", "line break",
                                  "path separators", "very long"};
    const QString typed[] = {unstorable, control, line_break, separators, very_long};
    const QString stored = QStringLiteral("stored");
    const QString judged_wrong = QStringLiteral("judged wrong, nothing stored");
    // What each box does with each input, in the order of inputs. A box's length limit cuts a
    // long text: the QLineEdit default of 32767 characters, the editor's own limits.
    const struct {
        Box box;
        const char *name;
        QString expected[5];
    } boxes[] = {
        {Box::ProblemFolder,
         "problem folder",
         {QStringLiteral("refused: フォルダの名前にある「😀」は記録できない文字です。\r"
                         "保存場所は変わっていません。"),
          stored, stored, stored, QStringLiteral("stored, cut to 32767")}},
        {Box::GradeBookName,
         "grade book name",
         {QStringLiteral("refused: 「😀」という文字は名前に使えません。"), stored, stored, stored,
          QStringLiteral("stored, cut to 32767")}},
        {Box::LearnerName,
         "learner name",
         {QStringLiteral("refused: 「😀」という文字は名前に使えません。"),
          QStringLiteral("refused: 名前に使えない文字が入っています。"),
          QStringLiteral("refused: 名前に使えない文字が入っています。"),
          QStringLiteral("refused: 名前に「/」や「\\」は使えません。"),
          QStringLiteral("refused: 名前が長すぎます。\r短い名前にしてください。")}},
        {Box::Sentence,
         "editor sentence",
         {QStringLiteral("refused: １問目の問題文に使えない文字「😀」があります。"), stored, stored,
          stored, QStringLiteral("stored, cut to 10")}},
        {Box::Answer,
         "editor answer",
         {QStringLiteral("refused: １問目の答えに使えない文字「😀」があります。"),
          QStringLiteral("stored, cut to 2"), QStringLiteral("stored, cut to 2"),
          QStringLiteral("stored, cut to 2"), QStringLiteral("stored, cut to 2")}},
        {Box::ReadingAnswer,
         "reading answer",
         {judged_wrong, judged_wrong, judged_wrong, judged_wrong, judged_wrong}},
        // A shared folder must be written in full and exist; the edges are trimmed first.
        {Box::ResultsFolder,
         "results folder",
         {QStringLiteral("refused: フォルダの名前にある「😀」は記録できない文字です。"),
          QStringLiteral("refused: 共有フォルダは「/」から始まる場所で書いてください。"),
          QStringLiteral("refused: 共有フォルダは「/」から始まる場所で書いてください。"),
          QStringLiteral("refused: フォルダ「/..\\はな」が見つかりません。"),
          QStringLiteral("refused: 共有フォルダは「/」から始まる場所で書いてください。")}},
        // A host is only a name to connect to: a wrong one fails to connect, and says so.
        {Box::ServerHost,
         "server host",
         {QStringLiteral("refused: サーバーの名前にある「😀」は記録できない文字です。"), stored,
          QStringLiteral("stored changed: はな"), stored, QStringLiteral("stored, cut to 32767")}},
    };
    // Eight boxes times five inputs makes forty rows.
    for (const auto &box : boxes) {
        for (int i = 0; i < 5; ++i)
            add(box.box, box.name, inputs[i], typed[i], box.expected[i]);
    }
}

void TestTextBoxes::each_box_answers_each_input() {
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // Each helper builds its own ProgramFolder, so no row sees another row's files or messages.
    QCOMPARE(try_box(Box(box), typed), expected);
}

QTEST_MAIN(TestTextBoxes)
#include "test_textboxes.moc"
