/*
 * Builds the cover screen's main window: the reading and writing options, the problem file list
 * with its note for a missing folder, the command buttons, the picture and the menus, all set in
 * an 800×573 design area scaled to the display. The constructor creates the controls and menus,
 * lists the problem folder, lays out, resets the shared lesson state and, after the first paint,
 * prepares the history and the chosen drill. Choosing a file enables starting. Starting loads the
 * file into the shared state, opens the drill through the navigator and closes this window through
 * hand_over. An application-wide event filter sends key presses to the credit code and the default
 * button.
 */
#include "coverscreen.h"

#include "coverpicture.h"
#include "coverrules.h"
#include "history/answerhistory.h"
#include "namelistdelegate.h"
#include "problems/problemfile.h"
#include "shell/afterpaint.h"
#include "shell/controls.h"
#include "shell/layout.h"
#include "shell/settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>

#include <algorithm>

namespace {

// Passed to CoverPicture, which draws this resource and keeps its drawing under this path.
const QString picture_file = QStringLiteral(":/cover/coverpicture.svg");
// The menus' titles, which set the menu bar's height and so the scale.
const QString choose_menu_title = QStringLiteral("えらぶ(&F)");
const QString grade_book_menu_title = QStringLiteral("成績表の使用について");
const QString options_menu_title = QStringLiteral("オプション");

// With StrongFocus, both tab and click give the button the focus, and eventFilter's Enter then
// presses whichever button has it.
QPushButton *command_button(QWidget *parent, const QString &caption, quint32 back_color) {
    auto *button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::StrongFocus);
    set_back_color(button, designed_color(back_color));
    return button;
}

} // namespace

CoverScreen::CoverScreen(Context &context, QWidget *parent)
    : QMainWindow(parent), context_(context) {
    create_controls();
    create_menus();
    setWindowTitle(QStringLiteral("ふでまる。　６年 Ver 1.31"));
    set_back_color(this, designed_color(0x00C0FFC0));

    // 1. The full display and the scale factor.
    const QSize client = fill_display(this);
    // The width decides; on a wide display the height caps it, or the start button would fall
    // below the display.
    scale = scale_within(client, 800.0f, 573.0f);
    // On a wide display the design stands in the middle.
    centre_designed_area(this, client, scale, 800.0f, 573.0f);
    // 2. The problem folder's files.
    show_problem_folder();
    // 3. Places and font sizes.
    lay_out();
    // 4. to 6.
    context_.state.sound_on = true;
    // Nothing is chosen yet, so starting stays off until on_file_list_clicked sees a selection.
    // The sentences and writing answers of an earlier lesson are cleared from the shared state.
    start_item->setEnabled(false);
    start_button->setEnabled(false);
    context_.state.last_index = 0;
    context_.state.sentences.fill(QString());
    context_.state.answers_for_writing.fill(QString());
    // 7.
    show_grade_book_controls();

    // The option shown names the drill that the start button opens.
    (context_.state.writing_mode ? writing_option : reading_option)->setChecked(true);

    // The credit box and the default button see every key before the control with the focus.
    qApp->installEventFilter(this);

    // Loading the answer history's database driver took a tenth of a drill's opening, and making a
    // new history file more; both are done while the pupil chooses the problems instead.
    after_first_paint(this, [this] {
        // The history is prepared only while the grade book is in use; the drill is prepared in
        // either case, for whichever option the constructor checked.
        if (context_.state.grade_book_in_use)
            get_history_ready(context_);
        // The chosen drill's first paint loads its fonts; they load while the pupil chooses.
        prepare_chosen_drill();
    });
}

// Fonts are set here at their design sizes and lay_out scales them later. cover_screen_captions
// repeats these faces and sizes, so a change here must be made there too.
void CoverScreen::create_controls() {
    QWidget *client = add_designed_area(this);
    set_back_color(client, designed_color(0x00C0FFC0));

    reading_option = command_button(client, QStringLiteral("よみかた"), 0x000000FF);
    writing_option = command_button(client, QStringLiteral("かきかた"), 0x000000FF);
    // The exclusive group lets only one of the two options stay checked; the constructor checks
    // the one that matches writing_mode.
    auto *options = new QButtonGroup(this);
    for (QPushButton *option : {reading_option, writing_option}) {
        make_option_button(option);
        option->setFont(face_font(QStringLiteral("ＭＳ Ｐゴシック"), 16, true));
        options->addButton(option);
    }
    options->setExclusive(true);

    prompt_label = new QLabel(QStringLiteral("問題を選んでね"), client);
    prompt_label->setAlignment(Qt::AlignCenter);
    prompt_label->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 30, true));
    set_fore_color(prompt_label, designed_color(0x00FF0000));

    file_list = new QListView(client);
    // The model is parented to the list, so it is deleted with the list; show_problem_folder
    // replaces its strings.
    file_names_ = new QStringListModel(file_list);
    file_list->setModel(file_names_);
    file_list->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 16));
    file_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The names are chosen, never edited here (a double click starts the lesson).
    file_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A problem folder can hold thousands of files: their rows take one size, found without
    // laying out each name.
    file_list->setUniformItemSizes(true);
    file_list->setItemDelegate(new NameListDelegate(file_list));
    // The label is a child of the list and lies over it. Mouse events pass through it to the list,
    // and it stays hidden until show_problem_folder finds the folder missing. lay_out places it
    // inside file_list->rect(), so it follows the list.
    missing_folder_label = new QLabel(file_list);
    missing_folder_label->setWordWrap(true);
    missing_folder_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    missing_folder_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    missing_folder_label->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 11));
    missing_folder_label->hide();

    start_button = command_button(client, QStringLiteral("学習を始める"), 0x0000FF00);
    start_button->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 20, true));
    learners_button = command_button(client, QStringLiteral("学習する人"), 0x00FFFFFF);
    grade_book_button = command_button(client, QStringLiteral("成績を見る"), 0x0000FFFF);
    problem_editor_button = command_button(client, QStringLiteral("問題をつくる"), 0x00FF00FF);
    for (QPushButton *button : {learners_button, grade_book_button, problem_editor_button})
        button->setFont(face_font(QStringLiteral("ＭＳ ゴシック"), 20));

    // Its drawing starts in lay_out, once it has been placed at its scaled size.
    cover_picture = new CoverPicture(picture_file, client);

    connect(reading_option, &QPushButton::clicked, this, &CoverScreen::on_reading_option_clicked);
    connect(writing_option, &QPushButton::clicked, this, &CoverScreen::on_writing_option_clicked);
    // selectionChanged also fires for a selection made with the keyboard and for a cleared
    // selection; on_file_list_clicked ignores the cleared case.
    connect(file_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CoverScreen::on_file_list_clicked);
    connect(file_list, &QListView::doubleClicked, this, &CoverScreen::on_file_list_doubleClicked);
    connect(start_button, &QPushButton::clicked, this, &CoverScreen::on_start_button_clicked);
    connect(learners_button, &QPushButton::clicked, this, &CoverScreen::on_learners_button_clicked);
    connect(grade_book_button, &QPushButton::clicked, this,
            &CoverScreen::on_grade_book_button_clicked);
    connect(problem_editor_button, &QPushButton::clicked, this,
            &CoverScreen::on_problem_editor_button_clicked);
}

// Each menu item leads to the same slot as its button. The start item is disabled by the
// constructor, and the grade book items are enabled by show_grade_book_controls.
void CoverScreen::create_menus() {
    QMenu *choose_menu = menuBar()->addMenu(choose_menu_title);
    start_item = choose_menu->addAction(QStringLiteral("学習をはじめる"));
    choose_menu->addSeparator();
    sound_on_item = choose_menu->addAction(QStringLiteral("音をだす"));
    sound_off_item = choose_menu->addAction(QStringLiteral("音を出さない"));
    choose_menu->addSeparator();
    learners_item = choose_menu->addAction(QStringLiteral("学習する人"));
    problem_editor_item = choose_menu->addAction(QStringLiteral("問題を作る"));
    grade_book_item = choose_menu->addAction(QStringLiteral("成績を見る"));
    choose_menu->addSeparator();
    quit_item = choose_menu->addAction(QStringLiteral("おわる(&X)"));
    quit_item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu *grade_book_menu = menuBar()->addMenu(grade_book_menu_title);
    grade_book_on_item = grade_book_menu->addAction(QStringLiteral("使用する"));
    grade_book_off_item = grade_book_menu->addAction(QStringLiteral("使用しない"));

    QMenu *options_menu = menuBar()->addMenu(options_menu_title);
    problem_folder_item = options_menu->addAction(QStringLiteral("問題の保存場所について"));
    results_location_item = options_menu->addAction(QStringLiteral("成績の保存場所について"));
    options_menu->addSeparator();
    font_item = options_menu->addAction(QStringLiteral("フォントの変更"));

    connect(start_item, &QAction::triggered, this, &CoverScreen::on_start_button_clicked);
    connect(sound_on_item, &QAction::triggered, this, &CoverScreen::on_sound_on_item_triggered);
    connect(sound_off_item, &QAction::triggered, this, &CoverScreen::on_sound_off_item_triggered);
    connect(learners_item, &QAction::triggered, this, &CoverScreen::on_learners_button_clicked);
    connect(problem_editor_item, &QAction::triggered, this,
            &CoverScreen::on_problem_editor_button_clicked);
    connect(grade_book_item, &QAction::triggered, this, &CoverScreen::on_grade_book_button_clicked);
    connect(quit_item, &QAction::triggered, this, &CoverScreen::on_quit_item_triggered);
    connect(grade_book_on_item, &QAction::triggered, this,
            &CoverScreen::on_grade_book_on_item_triggered);
    connect(grade_book_off_item, &QAction::triggered, this,
            &CoverScreen::on_grade_book_off_item_triggered);
    connect(problem_folder_item, &QAction::triggered, this,
            &CoverScreen::on_problem_folder_item_triggered);
    connect(results_location_item, &QAction::triggered, this,
            &CoverScreen::on_results_location_item_triggered);
    connect(font_item, &QAction::triggered, this, &CoverScreen::on_font_item_triggered);
}

// Lists each font the screen uses together with the characters it shows in that font, without
// needing a window. The scale comes from the menu titles and the 800×573 design. Only the first
// names count: with 100 names, min gives 60; with 5 names it gives 5, so first() never asks for
// more names than there are. The fixed text includes 問題をつくる because lay_out gives the problem
// editor button the list's face at 16, not bold.
std::vector<Caption> cover_screen_captions(const QStringList &file_names) {
    // The list opens at its top: the characters of the names it shows then (sixty names, more
    // than it has rows).
    QString names_text = QStringLiteral("0123456789.abcdefghijklmnopqrstuvwxyz問題をつくる");
    for (const QString &name : file_names.first(std::min<qsizetype>(file_names.size(), 60)))
        add_new_characters(names_text, name);
    // Faces and sizes as create_controls and lay_out set them.
    const float scale = menu_screen_scale(
        {choose_menu_title, grade_book_menu_title, options_menu_title}, 800.0f, 573.0f);
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    return {
        {face_font(QStringLiteral("ＭＳ Ｐゴシック"), scale * 16, true),
         QStringLiteral("よみかたかきかた")},
        {face_font(gothic, scale * 30, true), QStringLiteral("問題を選んでね")},
        {face_font(gothic, scale * 16), names_text},
        {face_font(gothic, scale * 20, true), QStringLiteral("学習を始める")},
        {face_font(gothic, scale * 20), QStringLiteral("学習する人成績を見る")},
    };
}

// Every place and size goes through scale, so the design's proportions hold on any display; the
// picture and the missing-folder label depend on being placed in this order.
void CoverScreen::lay_out() {
    place_scaled(prompt_label, scale, 600, 40, 100, 40);
    place_scaled(file_list, scale, 250, 350, 100, 100);
    place_scaled(start_button, scale, 300, 50, 250, 450);
    place_scaled(grade_book_button, scale, 150, 50, 600, 450);
    place_scaled(problem_editor_button, scale, 150, 50, 600, 380);
    place_scaled(cover_picture, scale, 250, 250, 500, 100);
    // Called right after the picture is placed, so the drawing starts at its final size before the
    // window is shown.
    cover_picture->start_drawing();
    place_scaled(learners_button, scale, 150, 50, 50, 450);
    place_scaled(reading_option, scale, 130, 40, 10, 10);
    place_scaled(writing_option, scale, 130, 40, 10, 55);
    // The label is inset from the list's edges by a margin that grows with the scale.
    const int margin = scaled(scale, 6);
    missing_folder_label->setGeometry(file_list->rect().adjusted(margin, margin, -margin, -margin));

    set_font_size(writing_option, scale * 16);
    set_font_size(reading_option, scale * 16);
    set_font_size(prompt_label, scale * 30);
    set_font_size(file_list, scale * 16);
    set_font_size(start_button, scale * 20);
    set_font_size(grade_book_button, scale * 20);
    set_font_size(learners_button, scale * 20);
    // Here the problem editor button is set to 16, which replaces the 20 given in create_controls;
    // cover_screen_captions counts its caption in the list's font.
    set_font_size(problem_editor_button, scale * 16);
    set_font_size(missing_folder_label, scale * 11);
}

// listed_folder_ records the folder the list came from. Later loads join the chosen name to this
// folder, even if the setting has changed since.
void CoverScreen::show_problem_folder() {
    listed_folder_ = context_.problem_folder_path();
    // The kept listing is shared, not copied.
    file_names_->setStringList(problem_file_names(listed_folder_));
    // A settings file carried over from another computer can name a folder that is not here.
    const bool missing = !QFileInfo(listed_folder_).isDir();
    // problem_file_names gives an empty list for a missing folder, so the note takes the empty
    // list's place and shows the path that was searched.
    missing_folder_label->setText(missing ? missing_folder_text(listed_folder_) : QString());
    missing_folder_label->setVisible(missing);
}

// The grade book menu item for the current state is disabled, so only the opposite choice can be
// made; the learner and grade book buttons are hidden while the grade book is off.
void CoverScreen::show_grade_book_controls() {
    const bool on = context_.state.grade_book_in_use;
    grade_book_on_item->setEnabled(!on);
    grade_book_off_item->setEnabled(on);
    learners_item->setEnabled(on);
    grade_book_item->setEnabled(on);
    grade_book_button->setVisible(on);
    learners_button->setVisible(on);
}

// The list allows a single selection, so the first selected index is the only one. The result is
// empty when nothing is chosen.
QString CoverScreen::chosen_file_name() const {
    const QModelIndexList chosen = file_list->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? QString() : chosen.first().data().toString();
}

// closing_ is set before close(), so a double click, key or menu item that reaches this window
// while it closes cannot open a second screen; every slot that opens a screen checks closing_.
void CoverScreen::hand_over() {
    closing_ = true;
    close();
}

void CoverScreen::on_reading_option_clicked() {
    context_.state.writing_mode = false;
    prepare_chosen_drill();
}

void CoverScreen::on_writing_option_clicked() {
    context_.state.writing_mode = true;
    prepare_chosen_drill();
}

// The drill screen is prepared on every call. Its lesson text is prepared only when a file is
// chosen and loads. That load goes into a local ProblemSet, so the shared state is left alone
// until starting.
void CoverScreen::prepare_chosen_drill() {
    const bool writing = context_.state.writing_mode;
    const ScreenId drill = writing ? ScreenId::WritingDrill : ScreenId::ReadingDrill;
    context_.navigator.prepare(drill, this);
    // The file is read again at the start: it may change in between.
    const QString chosen = chosen_file_name();
    ProblemSet problems;
    if (!chosen.isEmpty() &&
        load_problem_file(problems, QDir(listed_folder_).filePath(chosen),
                          writing ? AnswerTable::Writing : AnswerTable::Reading))
        context_.navigator.prepare_lesson_text(drill, lesson_text(problems), this);
}

void CoverScreen::on_file_list_clicked() {
    if (chosen_file_name().isEmpty())
        return;
    start_button->setEnabled(true);
    start_item->setEnabled(true);
    prepare_chosen_drill();
}

void CoverScreen::on_file_list_doubleClicked() {
    on_start_button_clicked();
}

// The file is loaded straight into the shared state. If no file is chosen or the load fails, a
// message is shown and the cover stays open with nothing else changed.
void CoverScreen::on_start_button_clicked() {
    if (closing_)
        return;
    SharedState &state = context_.state;
    const QString name = chosen_file_name();
    const bool loaded =
        !name.isEmpty() &&
        load_problem_file(state, QDir(listed_folder_).filePath(name),
                          state.writing_mode ? AnswerTable::Writing : AnswerTable::Reading);
    if (!loaded) {
        context_.services.message(load_failure_text, load_failure_title, MessageButtons::Ok);
        return;
    }
    state.lesson_description = describe_lesson(name, state.writing_mode);
    state.practice_lesson = false; // a lesson of the whole file, for the grade book
    // The drill opens before hand_over closes the cover, which keeps a window on screen throughout
    // the switch.
    context_.navigator.open(state.writing_mode ? ScreenId::WritingDrill : ScreenId::ReadingDrill);
    hand_over();
}

void CoverScreen::on_learners_button_clicked() {
    context_.navigator.open_waiting(ScreenId::LearnerDialog);
}

// open_waiting returns after the dialog is closed, so lesson_waiting can be read here to see
// whether the dialog left a practice lesson ready.
void CoverScreen::on_grade_book_button_clicked() {
    context_.state.record_pending = false;
    context_.navigator.open_waiting(ScreenId::GradeBookDialog);
    // The grade book's にがてな漢字 prepared a practice lesson: it starts here, as a lesson does.
    if (context_.state.lesson_waiting && !closing_) {
        context_.state.lesson_waiting = false;
        context_.navigator.open(context_.state.writing_mode ? ScreenId::WritingDrill
                                                            : ScreenId::ReadingDrill);
        hand_over();
    }
}

void CoverScreen::on_problem_editor_button_clicked() {
    if (closing_)
        return;
    context_.navigator.open(ScreenId::ProblemEditor);
    hand_over();
}

void CoverScreen::on_sound_on_item_triggered() {
    context_.state.sound_on = true;
}

void CoverScreen::on_sound_off_item_triggered() {
    context_.state.sound_on = false;
}

void CoverScreen::on_quit_item_triggered() {
    context_.navigator.end_program();
}

void CoverScreen::on_grade_book_on_item_triggered() {
    const MessageAnswer answer =
        context_.services.message(QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\r"
                                                 "ファイルがシステムに必要です。\r"
                                                 "成績表を使用しますか。"),
                                  QStringLiteral("成績表について"), MessageButtons::YesNo);
    // Only Yes turns the grade book on. The controls are updated before the choice is written to
    // the settings.
    if (answer != MessageAnswer::Yes)
        return;
    context_.state.grade_book_in_use = true;
    show_grade_book_controls();
    store_grade_book_in_use(context_);
}

void CoverScreen::on_grade_book_off_item_triggered() {
    context_.state.grade_book_in_use = false;
    show_grade_book_controls();
    store_grade_book_in_use(context_);
}

void CoverScreen::on_problem_folder_item_triggered() {
    context_.services.message(QStringLiteral("ここで保存場所を変更すると、\r"
                                             "問題を選ぶ画面では、変更した\r"
                                             "フォルダの中の問題が、自動的に\r"
                                             "表示されるようになります。"),
                              QStringLiteral("保存場所の変更について"), MessageButtons::Ok);
    // While the dialog runs, this window can be destroyed; the QPointer turns null if it is, and
    // the method then returns without touching any member.
    const QPointer<CoverScreen> alive(this);
    context_.navigator.open_waiting(ScreenId::ProblemFolderDialog);
    if (!alive)
        return;
    // The selection goes with the old list; the start button keeps its state.
    show_problem_folder();
}

void CoverScreen::on_results_location_item_triggered() {
    context_.services.message(QStringLiteral("ここで保存場所を変更すると、\r"
                                             "成績と学習者のリストは、変更した\r"
                                             "フォルダに記録されるようになります。\r"
                                             "教室のコンピュータみんなで同じ\r"
                                             "共有フォルダをえらぶと、どの\r"
                                             "コンピュータで学習しても、成績が\r"
                                             "ひとつにまとまります。"),
                              QStringLiteral("成績の保存場所について"), MessageButtons::Ok);
    context_.navigator.open_waiting(ScreenId::ResultsLocationDialog);
}

void CoverScreen::on_font_item_triggered() {
    SharedState &state = context_.state;
    const FontChoice stored{state.font_name, state.font_bold, state.font_italic};
    // If the chooser is cancelled, the stored choice is written again, and if that write fails
    // nothing is said, because chosen equals stored.
    FontChoice chosen = context_.services.choose_font(stored).value_or(stored);
    // The chooser offers installed faces; the one that stands for the stored name keeps that name.
    chosen.name = face_name_to_store(chosen.name, stored.name);
    const WriteResult written = store_settings_file(context_, state.problem_folder, chosen.name,
                                                    chosen.bold, chosen.italic);
    if (!written.ok()) {
        // The drills keep the old font. Only a change that is lost is worth a word.
        if (chosen != stored)
            context_.services.message(font_write_failure_text(written), QStringLiteral("エラー"),
                                      MessageButtons::Ok);
        return;
    }
    // The shared state changes only after a successful write, so the state in memory and the
    // settings file stay in step.
    state.font_name = chosen.name;
    state.font_bold = chosen.bold;
    state.font_italic = chosen.italic;
}

// For example, the keys h, a, n, a, b, i build hanabi, which equals credit_code and shows the box.
// A further a gives "hanabia", which is cut to its last six letters, "anabia". A key whose letter
// is not in the code empties the buffer.
void CoverScreen::on_key_down(int key) {
    key_buffer = next_key_buffer(key_buffer, key);
    if (key_buffer == credit_code)
        context_.services.message(credit_text, credit_title, MessageButtons::Ok);
}

// Installed on the whole application, the filter can see one key press several times as it is
// passed on to parent widgets. last_key_ remembers the event so that it is handled once. A key
// release or a shortcut override clears it.
bool CoverScreen::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) {
        last_key_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || event == last_key_)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    // Only keys aimed at this window or its children count; keys for dialogs and other windows
    // pass through untouched.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    last_key_ = event;
    const auto *key_event = static_cast<QKeyEvent *>(event);
    // The credit box is modal, and the window can be closed or destroyed while it is open. In that
    // case the key is consumed and nothing more is done.
    const QPointer<CoverScreen> alive(this);
    on_key_down(key_event->key());
    if (!alive || closing_)
        return true;
    // Enter presses the focused push button, or else the default button, the start button.
    return press_default_button(key_event, start_button);
}
