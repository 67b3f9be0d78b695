/*
 * Builds the learner screen and turns its choices into context_.state. The three option buttons
 * set mode_ (0 everyone, 1 an existing learner, 2 a new name) together with personal_grade_book,
 * and decide which of the name box and the list show. The constructor reads the list once and
 * starts in mode 1 when it holds names; otherwise it starts in mode 0 with choosing and deleting
 * hidden. Deciding either closes with learner_name set or, in mode 2, adds the typed name. Adding
 * and removing run through change_list, and the widget is refilled from the names each change
 * returns rather than edited in place.
 */
#include "learnerdialog.h"

#include "gradebook.h"
#include "history/answerhistory.h"
#include "learnerlistchange.h"
#include "shell/controls.h"
#include "shell/filelock.h"
#include "shell/layout.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString mincho = QStringLiteral("ＭＳ 明朝");
const QString rename_title = QStringLiteral("名前を変える。");
const QString screen_title = QStringLiteral("学習者を決めよう");

// Gives one of the screen's buttons its designed back colour, the mincho face at the given size
// and weight, and a tool tip. The parent owns the button through Qt's object tree.
QPushButton *graphical_button(const QString &caption, quint32 back, qreal points, bool bold,
                              const QString &tip, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    set_back_color(button, designed_color(back));
    button->setFont(face_font(mincho, points, bold));
    button->setToolTip(tip);
    return button;
}

} // namespace

LearnerDialog::LearnerDialog(Context &context, QWidget *parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(screen_title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(face_font(mincho, 9));
    set_back_color(this, designed_color(0x00FFFFC0));

    menu = new QMenuBar(this);
    choose_menu = menu->addMenu(QStringLiteral("えらぶ"));
    delete_all_action = choose_menu->addAction(QStringLiteral("学習者をすべて消す"));
    choose_menu->addSeparator();
    study_action = choose_menu->addAction(QStringLiteral("学習をする"));
    choose_menu->addSeparator();
    end_action = choose_menu->addAction(QStringLiteral("おわり"));

    auto *client = new QWidget(this);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(menu);
    frame->addWidget(client);

    everyone_button = graphical_button(QStringLiteral("みんなで学習する"), 0x00FFFF00, 12, false,
                                       QStringLiteral("いろいろな人が自由にするとき"), client);
    choose_learner_button =
        graphical_button(QStringLiteral("学習者をえらぶ"), 0x00FFFF00, 12, false,
                         QStringLiteral("自分だけの学習の記録をつけるとき"), client);
    new_learner_button = graphical_button(QStringLiteral("新しい学習者"), 0x00FFFF00, 12, false,
                                          QStringLiteral("学習者が新しくなるとき"), client);
    // Put in one group so that, since a button group is exclusive by default, checking one option
    // unchecks the other two.
    auto *options = new QButtonGroup(this);
    for (QPushButton *option : {everyone_button, choose_learner_button, new_learner_button}) {
        make_option_button(option);
        options->addButton(option);
    }
    delete_button = graphical_button(QStringLiteral("学習者を消す"), 0x00FF00FF, 12, false,
                                     QStringLiteral("学習者を消します。"), client);
    decide_button = graphical_button(QStringLiteral("決定"), 0x0000FF00, 20.25, true,
                                     QStringLiteral("学習を始めます。"), client);
    // Enter after typing a new name, or after choosing a mode, decides.
    decide_button->setDefault(true);
    name_box = new QLineEdit(client);
    name_box->setFont(face_font(mincho, 15.75));
    name_box->hide();
    learner_list = new QListWidget(client);
    learner_list->setFont(face_font(mincho, 15.75));
    // A class can have hundreds of learners: the first hundred names are laid out for the first
    // paint, the rest while the event loop is idle.
    learner_list->setLayoutMode(QListView::Batched);
    // The boxes keep the window colour, not the light cyan of the dialog.
    set_back_color(name_box, designed_color(0x80000005));
    set_back_color(learner_list, designed_color(0x80000005));
    learner_list->hide();

    place(everyone_button, 137, 33, 16, 8);
    place(choose_learner_button, 137, 33, 160, 8);
    place(new_learner_button, 137, 33, 304, 8);
    place(delete_button, 137, 33, 304, 48);
    place(decide_button, 153, 105, 264, 104);
    place(name_box, 217, 33, 16, 48);
    place(learner_list, 169, 130, 32, 88);

    connect(everyone_button, &QPushButton::clicked, this,
            &LearnerDialog::on_everyone_button_clicked);
    connect(choose_learner_button, &QPushButton::clicked, this,
            &LearnerDialog::on_choose_learner_button_clicked);
    connect(new_learner_button, &QPushButton::clicked, this,
            &LearnerDialog::on_new_learner_button_clicked);
    connect(learner_list, &QListWidget::itemClicked, this, &LearnerDialog::on_learner_list_clicked);
    // Also connected to currentRowChanged, so a selection moved by the keyboard or by
    // setCurrentRow enables deciding and deleting, not only a mouse click.
    connect(learner_list, &QListWidget::currentRowChanged, this,
            &LearnerDialog::on_learner_list_clicked);
    connect(name_box, &QLineEdit::textChanged, this, &LearnerDialog::on_name_box_textChanged);
    connect(decide_button, &QPushButton::clicked, this, &LearnerDialog::on_decide_button_clicked);
    connect(study_action, &QAction::triggered, this, &LearnerDialog::on_decide_button_clicked);
    connect(delete_button, &QPushButton::clicked, this, &LearnerDialog::on_delete_button_clicked);
    connect(delete_all_action, &QAction::triggered, this,
            &LearnerDialog::on_delete_all_action_triggered);
    connect(end_action, &QAction::triggered, this, &LearnerDialog::on_end_action_triggered);

    // Opening, in order.
    setFixedSize(456, 246);
    centre_window(this);
    // A missing file reads as an empty list, so a first run starts in mode 0 with no message.
    const LearnerListRead read = read_learner_list(context_.results_file(learner_list_file));
    // Left as it is: only adding a learner after this message writes a new list.
    if (read.status == LearnerListRead::Status::Unreadable)
        tell_unreadable();
    learner_list->addItems(read.names);

    // The everyone handler runs first so every control starts in a known state. With names
    // present, choosing the learner option shows the list at row 0. The row change then runs
    // on_learner_list_clicked, which enables deleting.
    choose(everyone_button);
    context_.state.personal_grade_book = false;
    context_.state.learner_name.clear();
    mode_ = 0;
    if (learner_list->count() != 0) {
        context_.state.personal_grade_book = true;
        choose(choose_learner_button);
        mode_ = 1;
    } else {
        // With no learners, only everyone and new learner are offered.
        choose_learner_button->hide();
        delete_button->hide();
        delete_all_action->setEnabled(false);
    }
}

// The names as the widget shows them, in row order, which can lag behind the file when another
// machine has changed it.
QStringList LearnerDialog::names() const {
    QStringList list;
    for (int row = 0; row < learner_list->count(); ++row)
        list.append(learner_list->item(row)->text());
    return list;
}

// Runs the handler directly, because setChecked does not emit clicked and so would not update the
// state or the visible controls.
void LearnerDialog::choose(QPushButton *option) {
    option->setChecked(true);
    if (option == everyone_button)
        on_everyone_button_clicked();
    else if (option == choose_learner_button)
        on_choose_learner_button_clicked();
    else
        on_new_learner_button_clicked();
}

// The decide button and the study menu item are kept in step, since both lead to
// on_decide_button_clicked.
void LearnerDialog::set_decide_enabled(bool enabled) {
    decide_button->setEnabled(enabled);
    study_action->setEnabled(enabled);
}

void LearnerDialog::on_everyone_button_clicked() {
    context_.state.personal_grade_book = false;
    set_decide_enabled(true);
    delete_button->setEnabled(false);
    mode_ = 0;
    context_.state.learner_name.clear();
    name_box->hide();
    learner_list->hide();
}

void LearnerDialog::on_choose_learner_button_clicked() {
    context_.state.personal_grade_book = true;
    if (learner_list->count() != 0) {
        learner_list->show();
        // setCurrentRow emits currentRowChanged only when the row actually changes, so deciding is
        // enabled here directly as well.
        learner_list->setCurrentRow(0);
        set_decide_enabled(true);
    }
    mode_ = 1;
    name_box->hide();
}

void LearnerDialog::on_new_learner_button_clicked() {
    context_.state.personal_grade_book = true;
    // Deciding stays disabled until the box is edited; see on_name_box_textChanged.
    set_decide_enabled(false);
    delete_button->setEnabled(false);
    name_box->show();
    name_box->setFocus();
    mode_ = 2;
}

void LearnerDialog::on_learner_list_clicked() {
    set_decide_enabled(true);
    delete_button->setEnabled(true);
}

// Any edit enables deciding, even one that empties the box. An empty name is then refused as
// NameProblem::Empty, with no message.
void LearnerDialog::on_name_box_textChanged() {
    set_decide_enabled(true);
}

// Mode 0 closes with no name, so closing clears personal_grade_book. Mode 1 closes only when a row
// is current and its text is not empty. Otherwise the screen stays open.
void LearnerDialog::on_decide_button_clicked() {
    switch (mode_) {
    case 0:
        context_.state.learner_name.clear();
        close();
        break;
    case 1: {
        const QListWidgetItem *selected = learner_list->currentItem();
        context_.state.learner_name = selected ? selected->text() : QString();
        if (!context_.state.learner_name.isEmpty())
            close();
        break;
    }
    case 2:
        add_learner();
        break;
    }
}

// Each attempt locks and reads the list afresh, so a retry sees what the other machine wrote. The
// loop ends on any status but Busy, or when the user declines; then the Busy result is returned to
// the caller.
ListChange LearnerDialog::change_list(const std::function<ListChange()> &change) {
    for (;;) {
        ListChange result = change();
        if (result.status != ListChange::Status::Busy ||
            !ask_to_try_again(context_.services, learner_list_file, screen_title))
            return result;
    }
}

void LearnerDialog::show_names(const QStringList &names) {
    // Refilled quietly: the list is not clicked, and the choice of a learner waits for one.
    const QSignalBlocker quiet(learner_list);
    learner_list->clear();
    learner_list->addItems(names);
}

// Every outcome but Saved leaves the screen open with the focus in the box and learner_name empty.
// Closing at that point therefore falls back to the shared book.
void LearnerDialog::add_learner() {
    const QString typed = name_box->text();
    // Checked against the list as it stands now: another machine may have added the same name.
    const QDir folder(context_.results_folder_path());
    const ListChange change = change_list([&] { return add_learner_to_list(folder, typed); });
    switch (change.status) {
    case ListChange::Status::Saved:
        show_names(change.names);
        // The new name is the last one, because add_learner_to_list appends it to the end of the
        // list it writes.
        context_.state.learner_name = change.names.last();
        close();
        return;
    case ListChange::Status::Refused:
        // Refused carries the list as read under the lock, so names added by other machines appear
        // even though this name was refused.
        show_names(change.names);
        // An empty name only keeps the screen open.
        if (const QString why = name_problem_message(change.problem, typed, change.names);
            !why.isEmpty())
            context_.services.message(why, rename_title);
        // For a duplicate, the box is cleared and deciding waits for a new edit. Other refusals
        // keep the typed text so it can be corrected.
        if (change.problem == NameProblem::Duplicate) {
            name_box->clear();
            set_decide_enabled(false);
        }
        break;
    case ListChange::Status::Failed:
        tell_not_saved(change);
        break;
    case ListChange::Status::Busy:
    case ListChange::Status::Unreadable:
        break;
    }
    name_box->setFocus();
    context_.state.learner_name.clear();
}

void LearnerDialog::tell_unreadable() {
    context_.services.message(QStringLiteral("学習者のリスト「%1」が読めません。\r"
                                             "新しい学習者を入れると、リストは作りなおされます。")
                                  .arg(learner_list_file),
                              screen_title);
}

// failed_file tells apart a failed write of the list from a learner book that could not be
// created; the write's own detail follows either message.
void LearnerDialog::tell_not_saved(const ListChange &change) {
    const QString what = change.failed_file == learner_list_file
                             ? QStringLiteral("学習者のリストを保存できませんでした。\r")
                             : QStringLiteral("学習者のせいせきのファイルを作れませんでした。\r");
    context_.services.message(what + change.written.detail, screen_title);
}

// History is forgotten only for names whose books were deleted, and each book that stayed gets its
// own message. On Failed, change.names is the list as read before the change, so the widget shows
// what the file still holds. When the list is Unreadable, the widget is left untouched.
void LearnerDialog::remove_learners(const QStringList &names) {
    const QDir folder(context_.results_folder_path());
    const ListChange change = change_list([&] { return remove_learners_from_list(folder, names); });
    // Their answers go with their books.
    for (const QString &name : change.removed)
        forget_learner_history(context_, name);
    for (const auto &[name, why] : change.kept)
        context_.services.message(
            QStringLiteral("「%1」のせいせきを消せませんでした。\r%2").arg(name, why),
            screen_title);
    switch (change.status) {
    case ListChange::Status::Saved:
        show_names(change.names);
        break;
    case ListChange::Status::Failed:
        tell_not_saved(change);
        show_names(change.names);
        break;
    case ListChange::Status::Unreadable:
        tell_unreadable();
        break;
    case ListChange::Status::Refused:
    case ListChange::Status::Busy:
        break;
    }
}

void LearnerDialog::on_delete_button_clicked() {
    QListWidgetItem *selected = learner_list->currentItem();
    if (!selected)
        return;
    if (context_.services.message(QStringLiteral("消していいですか。"),
                                  QStringLiteral("学習者の削除"),
                                  MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // The deleted learner's name is taken from the selected row before the list is refilled.
    remove_learners({selected->text()});
    // When the last learner is gone, the screen falls back to everyone. Otherwise the last row is
    // selected, and its row change enables deciding and deleting again.
    if (learner_list->count() == 0) {
        learner_list->hide();
        choose(everyone_button);
        choose_learner_button->hide();
    } else {
        learner_list->setCurrentRow(learner_list->count() - 1);
    }
}

void LearnerDialog::on_delete_all_action_triggered() {
    if (context_.services.message(QStringLiteral("消していいですか。"),
                                  QStringLiteral("学習者をすべて削除"),
                                  MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // A book that cannot be deleted keeps its learner in the list, and so does a learner that
    // another machine added since the list was shown.
    remove_learners(names());
    // Any learner still listed, whether kept or newly added elsewhere, keeps choosing and the menu
    // item available.
    if (learner_list->count() != 0)
        return;
    learner_list->hide();
    choose(everyone_button);
    choose_learner_button->hide();
    delete_all_action->setEnabled(false);
}

void LearnerDialog::on_end_action_triggered() {
    context_.navigator.end_program();
}

// Called from closeEvent and from reject. Escape reaches reject without a close event, and the
// decide button's close() reaches closeEvent without reject.
void LearnerDialog::fall_back_to_shared_book() {
    if (context_.state.learner_name.isEmpty())
        context_.state.personal_grade_book = false;
}

void LearnerDialog::closeEvent(QCloseEvent *event) {
    fall_back_to_shared_book();
    QDialog::closeEvent(event);
}

void LearnerDialog::reject() {
    fall_back_to_shared_book();
    QDialog::reject();
}
