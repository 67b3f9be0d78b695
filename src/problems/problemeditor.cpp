/*
 * A window for writing a set of ten writing problems into the shared ProblemSet, one entry at a
 * time. The four fields show entry problem_index. keep_fields writes them back before next moves
 * on or before a save, and show_entry and show_fields put an entry into them. last_index grows as
 * next reaches new entries and shrinks on delete. Each button has a menu item that calls the same
 * handler. A save needs ten entries and an empty save_refusal, then writes the file and empties
 * the set, while a load fills the set and returns to the first entry.
 */
#include "problemeditor.h"

#include "editorrules.h"
#include "problemfile.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

const QString sans_face = QStringLiteral("ＭＳ Ｐゴシック");
const QString serif_face = QStringLiteral("ＭＳ 明朝");

// Top-aligned, and either centred or left-aligned as centred says.
QLabel *make_label(QWidget *parent, const QString &text, qreal points, bool centred) {
    auto *label = new QLabel(text, parent);
    label->setFont(face_font(sans_face, points));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QPushButton *make_button(QWidget *parent, const QString &text, const QString &tip,
                         quint32 back_color) {
    auto *button = new QPushButton(text, parent);
    button->setFont(face_font(sans_face, 12));
    button->setToolTip(tip);
    button->setAutoDefault(true); // Enter presses the button that has the focus
    set_back_color(button, designed_color(back_color));
    return button;
}

// A field limits what is typed to `limit` characters, but shows a longer text put into it whole,
// so that moving through a loaded set never cuts what the file held.
QLineEdit *make_field(QWidget *parent, const QString &face, qreal points, int limit) {
    auto *field = new QLineEdit(parent);
    field->setFont(face_font(face, points));
    field->setMaxLength(limit);
    // The limit is kept on the field itself so that put_text, which gets only the field, can
    // restore it.
    field->setProperty("limit", limit);
    // Typing shortens a longer text: the limit then closes in on it again.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, limit](const QString &text) {
        // With limit 10 and a loaded text of 12 characters, deleting one makes the maximum 11, so
        // typing cannot lengthen it again; once the text is 10 or shorter, the maximum is back at
        // 10.
        field->setMaxLength(qMax<int>(limit, text.size()));
    });
    return field;
}

void put_text(QLineEdit *field, const QString &text) {
    // The maximum is raised before setText because QLineEdit cuts a text longer than its maximum
    // length.
    field->setMaxLength(qMax<int>(field->property("limit").toInt(), text.size()));
    field->setText(text);
}

// A save offers only .ka6, while a load accepts .kam files as well.
const QList<FileFilter> save_filters = {{QStringLiteral("漢字問題６年"), QStringLiteral("*.ka6")}};
const QList<FileFilter> open_filters = {
    {QStringLiteral("漢字問題６年"), QStringLiteral("*.ka6")},
    {QStringLiteral("漢字問題ファイル"), QStringLiteral("*.kam")},
};
const QString delete_title = QStringLiteral("問題の削除");

} // namespace

ProblemEditor::ProblemEditor(Context &context, QWidget *parent)
    : QMainWindow(parent), context_(context), problems_(context.state) {
    setWindowTitle(QStringLiteral("問題を作る"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    create_controls();
    create_menus();
    connect_handlers();
    // The menu bar's height is added so that the client area keeps client_size below it.
    setFixedSize(client_size.width(), client_size.height() + menuBar()->sizeHint().height());
    centre_window(this);

    // Starts at the first entry with no set loaded and with positions and lengths zeroed; the
    // sentences and answers in the shared state are left as they were.
    set_loaded = false;
    problems_.last_index = 0;
    problem_index = 0;
    problems_.word_positions.fill(0);
    problems_.word_lengths.fill(0);
}

void ProblemEditor::create_controls() {
    auto *client = new QWidget(this);
    setCentralWidget(client);

    number_label = make_label(client, QStringLiteral("第１問"), 14.25, true);
    place(number_label, 121, 25, 16, 8);
    total_label = make_label(client, QString(), 12, false);
    set_fore_color(total_label, designed_color(0x000000FF));
    place(total_label, 153, 33, 144, 0);
    load_button = new QPushButton(QStringLiteral("よみこむ"), client);
    load_button->setFont(face_font(sans_face, 12));
    load_button->setToolTip(QStringLiteral("今まで作った問題をよみこみます。"));
    load_button->setAutoDefault(true);
    place(load_button, 89, 33, 368, 0);

    sentence_caption = make_label(
        client, QStringLiteral("問題（１０文字まで、漢字にするところはカタカナかひらがなで）"), 12,
        true);
    place(sentence_caption, 417, 25, 8, 56);
    sentence_field = make_field(client, serif_face, 20.25, 10);
    place(sentence_field, 457, 49, 8, 80);

    answer_caption = make_label(client, QStringLiteral("答え（２文字まで）"), 14.25, true);
    place(answer_caption, 153, 25, 0, 152);
    answer_field = make_field(client, serif_face, 20.25, 2);
    place(answer_field, 89, 49, 152, 136);
    position_caption = make_label(client, QStringLiteral("位置"), 12, true);
    place(position_caption, 57, 33, 256, 152);
    position_field = make_field(client, sans_face, 12, 1);
    position_field->setToolTip(QStringLiteral("答えが前から何文字めかを書く"));
    place(position_field, 33, 33, 304, 144);
    length_caption = make_label(client, QStringLiteral("文字数"), 12, false);
    place(length_caption, 57, 33, 368, 152);
    length_field = make_field(client, sans_face, 12, 1);
    length_field->setToolTip(QStringLiteral("答えの文字数を書く"));
    place(length_field, 33, 33, 424, 144);

    back_button = make_button(client, QStringLiteral("もどる"),
                              QStringLiteral("前の問題にもどります。"), 0x0000FFFF);
    place(back_button, 65, 33, 8, 192);
    next_button = make_button(client, QStringLiteral("次の問題"),
                              QStringLiteral("次の問題を作ります。"), 0x0000FFFF);
    // Together with keyPressEvent, this makes Enter typed in a field move to the next problem.
    next_button->setDefault(true);
    place(next_button, 105, 33, 80, 192);
    delete_button =
        make_button(client, QStringLiteral("けす"), QStringLiteral("問題をけします。"), 0x0000FFFF);
    place(delete_button, 73, 33, 192, 192);
    save_button = make_button(client, QStringLiteral("保存する"),
                              QStringLiteral("作った問題を保存します。"), 0x0000FF00);
    place(save_button, 73, 33, 280, 192);
    cover_button = make_button(client, QStringLiteral("表紙へ"),
                               QStringLiteral("前の画面にもどります。"), 0x00FFFF00);
    place(cover_button, 65, 33, 368, 192);

    // Typing order: the four fields, then the buttons from left to right.
    QWidget *order[] = {sentence_field, answer_field,  position_field, length_field, back_button,
                        next_button,    delete_button, save_button,    cover_button, load_button};
    // setTabOrder links each widget to the one after it, so the load button, though placed at the
    // top, comes last.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    sentence_field->setFocus();
}

void ProblemEditor::create_menus() {
    choose_menu = menuBar()->addMenu(QStringLiteral("えらぶ"));
    load_item = choose_menu->addAction(QStringLiteral("よみこむ"));
    choose_menu->addSeparator();
    start_over_item = choose_menu->addAction(QStringLiteral("はじめから"));
    choose_menu->addSeparator();
    save_item = choose_menu->addAction(QStringLiteral("保存する"));
    choose_menu->addSeparator();
    cover_item = choose_menu->addAction(QStringLiteral("表紙へ"));
    choose_menu->addSeparator();
    quit_item = choose_menu->addAction(QStringLiteral("おわりにする"));

    problem_menu = menuBar()->addMenu(QStringLiteral("問題"));
    next_item = problem_menu->addAction(QStringLiteral("次の問題"));
    back_item = problem_menu->addAction(QStringLiteral("もどる"));
    problem_menu->addSeparator();
    delete_item = problem_menu->addAction(QStringLiteral("けす"));

    // A menu title that acts by itself when clicked.
    help_item = menuBar()->addAction(QStringLiteral("位置と文字数について"));
}

void ProblemEditor::connect_handlers() {
    connect(next_button, &QPushButton::clicked, this, &ProblemEditor::on_next_button_clicked);
    connect(next_item, &QAction::triggered, this, &ProblemEditor::on_next_button_clicked);
    connect(back_button, &QPushButton::clicked, this, &ProblemEditor::on_back_button_clicked);
    connect(back_item, &QAction::triggered, this, &ProblemEditor::on_back_button_clicked);
    connect(delete_button, &QPushButton::clicked, this, &ProblemEditor::on_delete_button_clicked);
    connect(delete_item, &QAction::triggered, this, &ProblemEditor::on_delete_button_clicked);
    connect(save_button, &QPushButton::clicked, this, &ProblemEditor::on_save_button_clicked);
    connect(save_item, &QAction::triggered, this, &ProblemEditor::on_save_button_clicked);
    connect(load_button, &QPushButton::clicked, this, &ProblemEditor::on_load_button_clicked);
    connect(load_item, &QAction::triggered, this, &ProblemEditor::on_load_button_clicked);
    connect(cover_button, &QPushButton::clicked, this, &ProblemEditor::on_cover_button_clicked);
    connect(cover_item, &QAction::triggered, this, &ProblemEditor::on_cover_button_clicked);
    connect(start_over_item, &QAction::triggered, this,
            &ProblemEditor::on_start_over_item_triggered);
    connect(quit_item, &QAction::triggered, this, &ProblemEditor::on_quit_item_triggered);
    connect(help_item, &QAction::triggered, this, &ProblemEditor::on_help_item_triggered);
}

void ProblemEditor::keyPressEvent(QKeyEvent *event) {
    // A button that has the focus takes Enter itself; from anywhere else Enter presses the
    // default button.
    if (!press_default_button(event, next_button))
        QMainWindow::keyPressEvent(event);
}

void ProblemEditor::keep_fields() {
    ::keep_fields(problems_, problem_index, sentence_field->text(), answer_field->text(),
                  position_field->text(), length_field->text());
}

void ProblemEditor::show_fields(const QString &sentence, const QString &answer,
                                const QString &position, const QString &length) {
    put_text(sentence_field, sentence);
    put_text(answer_field, answer);
    put_text(position_field, position);
    put_text(length_field, length);
}

void ProblemEditor::show_entry(int i) {
    // Numbers are shown as decimal text, so an unset position shows "0", which field_number reads
    // back as 0.
    show_fields(problems_.sentences[i], problems_.answers_for_writing[i],
                QString::number(problems_.word_positions[i]),
                QString::number(problems_.word_lengths[i]));
    number_label->setText(problem_label(i));
}

void ProblemEditor::on_next_button_clicked() {
    // Entry 9 is the last one, so next only shows 第10問 and keeps nothing.
    if (problem_index >= 9) {
        number_label->setText(QStringLiteral("第10問"));
        return;
    }
    // The fields are kept before the index moves, so the typed text goes into the entry being
    // left.
    keep_fields();
    ++problem_index;
    // A set being written anew shows no position and length until they are typed again.
    if (set_loaded)
        show_entry(problem_index);
    else
        show_fields(problems_.sentences[problem_index],
                    problems_.answers_for_writing[problem_index], QString(), QString());
    number_label->setText(problem_label(problem_index));
    // last_index only grows here: with last_index 5, moving from entry 2 to entry 3 leaves it at
    // 5.
    if (problem_index >= problems_.last_index)
        problems_.last_index = problem_index;
    total_label->setText(count_label(problems_.last_index));
    sentence_field->setFocus();
}

void ProblemEditor::on_back_button_clicked() {
    // At the first entry, back does nothing. The fields are not kept here: the stored entry
    // replaces what they showed.
    if (problem_index == 0)
        return;
    --problem_index;
    show_entry(problem_index);
}

void ProblemEditor::on_delete_button_clicked() {
    // At the last entry a notice comes first, followed by the same Yes/No question.
    if (problem_index == problems_.last_index)
        context_.services.message(QStringLiteral("この問題が最後です。"), delete_title);
    if (context_.services.message(
            QStringLiteral("この問題を消していいですか。もどすことはできません。"), delete_title,
            MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // delete_problem shifts the tables but leaves last_index, which is lowered below.
    if (!delete_problem(problems_, problem_index))
        return;
    // With only entry 0 present, last_index stays 0 and the fields keep what they showed.
    if (problems_.last_index == 0) {
        total_label->setText(QStringLiteral("問題がありません。"));
        return;
    }
    // With entries 0 to 4 and entry 2 deleted, entries 3 and 4 move to 2 and 3, last_index becomes
    // 3, and the editor shows entry 1.
    --problems_.last_index;
    if (problem_index > 0)
        --problem_index;
    show_entry(problem_index);
    total_label->setText(count_label(problems_.last_index));
}

void ProblemEditor::on_save_button_clicked() {
    // last_index 9 means all ten entries, 0 to 9, exist.
    if (problems_.last_index != 9) {
        context_.services.message(QStringLiteral("問題は１０問必ず作成してください。"),
                                  QStringLiteral("問題数がたりません。"));
        return;
    }
    // Keeping first makes the entry on screen part of both the check and the file.
    keep_fields();
    // Refused before the dialog, with everything typed still in place.
    if (const QString refusal = save_refusal(problems_); !refusal.isEmpty()) {
        context_.services.message(refusal, save_refusal_title);
        return;
    }
    const QString path = context_.services.save_file_name(context_.problem_folder_path(),
                                                          save_filters, QStringLiteral("ka6"));
    // A cancelled dialog, like a failed save, keeps the set in the editor as it was.
    if (path.isEmpty())
        return;
    const WriteResult written = store_problem_file(problems_, path);
    if (!written.ok()) {
        // \r separates the lines of a message here, as in the help text; the write's detail, when
        // there is one, follows the path.
        QString text = QStringLiteral("問題を保存できませんでした。\r") + path;
        if (!written.detail.isEmpty())
            text += u'\r' + written.detail;
        context_.services.message(text, save_refusal_title);
        return;
    }
    // Only a completed save starts a new set.
    clear_problems(problems_);
    problem_index = 0;
    show_fields({}, {}, {}, {});
    number_label->setText(problem_label(0));
    total_label->clear();
    sentence_field->setFocus();
}

void ProblemEditor::on_load_button_clicked() {
    // The open dialog starts in the program folder, while the save dialog starts in the problem
    // folder.
    const QString path =
        context_.services.open_file_name(context_.programFolder.absolutePath(), open_filters);
    if (path.isEmpty())
        return;
    // A failed load leaves the set as it was, so last_index never exceeds 9.
    if (!load_problem_file(problems_, path, AnswerTable::Writing)) {
        set_loaded = false;
        context_.services.message(load_failure_text, load_failure_title);
        return;
    }
    // With set_loaded true, next shows the stored positions and lengths of the entries it reaches.
    set_loaded = true;
    show_entry(0);
    problem_index = 0;
    number_label->setText(QStringLiteral("第1問"));
    total_label->setText(count_label(problems_.last_index));
}

void ProblemEditor::on_start_over_item_triggered() {
    problem_index = 0;
    // The fields and labels are reset before clear_problems empties the tables and sets last_index
    // to 0 again.
    problems_.last_index = 0;
    show_fields({}, {}, {}, {});
    number_label->setText(problem_label(0));
    total_label->setText(count_label(0));
    clear_problems(problems_);
    sentence_field->setFocus();
}

void ProblemEditor::on_cover_button_clicked() {
    context_.navigator.open(ScreenId::CoverScreen);
    close();
}

void ProblemEditor::on_quit_item_triggered() {
    context_.navigator.end_program();
}

void ProblemEditor::on_help_item_triggered() {
    const QStringList lines = {
        QStringLiteral("位置と文字数を入れると、その部分が"),
        QStringLiteral("赤く色が変わります。"),
        QString(),
        QStringLiteral("位置--漢字に変えたい部分が、前から何文字目か。"),
        QStringLiteral("　　　先頭なら１です。"),
        QString(),
        QStringLiteral("文字数--読み仮名の文字数です。"),
        QStringLiteral("　　　　「かわ」は、２です。"),
    };
    // The lines, blank ones included, are joined with \r like the editor's other messages.
    context_.services.message(lines.join(u'\r'), QStringLiteral("読んでね"));
}
