#include "learnerdialog.h"

#include "gradebook.h"
#include "history/answerhistory.h"
#include "learnerlist.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString mincho = QStringLiteral("ＭＳ 明朝");
const QString rename_title = QStringLiteral("名前を変える。");
const QString screen_title = QStringLiteral("学習者を決めよう");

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
    const LearnerListRead read = read_learner_list(context_.program_file(learner_list_file));
    if (read.status == LearnerListRead::Status::Unreadable) {
        // Left as it is: only adding a learner after this message writes a new list.
        context_.services.message(
            QStringLiteral("学習者のリスト「%1」が読めません。\r"
                           "新しい学習者を入れると、リストは作りなおされます。")
                .arg(learner_list_file),
            screen_title);
    }
    learner_list->addItems(read.names);

    choose(everyone_button);
    context_.state.personal_grade_book = false;
    context_.state.learner_name.clear();
    mode_ = 0;
    if (learner_list->count() != 0) {
        context_.state.personal_grade_book = true;
        choose(choose_learner_button);
        mode_ = 1;
    } else {
        choose_learner_button->hide();
        delete_button->hide();
        delete_all_action->setEnabled(false);
    }
}

QStringList LearnerDialog::names() const {
    QStringList list;
    for (int row = 0; row < learner_list->count(); ++row)
        list.append(learner_list->item(row)->text());
    return list;
}

void LearnerDialog::choose(QPushButton *option) {
    option->setChecked(true);
    if (option == everyone_button)
        on_everyone_button_clicked();
    else if (option == choose_learner_button)
        on_choose_learner_button_clicked();
    else
        on_new_learner_button_clicked();
}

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
        learner_list->setCurrentRow(0);
        set_decide_enabled(true);
    }
    mode_ = 1;
    name_box->hide();
}

void LearnerDialog::on_new_learner_button_clicked() {
    context_.state.personal_grade_book = true;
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

void LearnerDialog::on_name_box_textChanged() {
    set_decide_enabled(true);
}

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

void LearnerDialog::add_learner() {
    const QStringList list = names();
    const NameProblem problem = learner_name_problem(name_box->text(), list);
    if (problem != NameProblem::None) {
        // An empty name only keeps the screen open.
        if (const QString why = name_problem_message(problem, name_box->text(), list);
            !why.isEmpty())
            context_.services.message(why, rename_title);
        if (problem == NameProblem::Duplicate) {
            name_box->clear();
            set_decide_enabled(false);
        }
        name_box->setFocus();
        context_.state.learner_name.clear();
        return;
    }
    // Stored as code page 932 holds it, so that the list read back names the same book.
    const QString name = cp932::to_storable(name_box->text());
    const QString book = context_.program_file(grade_file_name(true, name));
    WriteResult written = create_learner_book(book);
    if (written.ok()) {
        learner_list->addItem(name);
        if (!write_list()) {
            delete learner_list->takeItem(learner_list->count() - 1);
            QFile::remove(book);
            return;
        }
        context_.state.learner_name = name;
        close();
        return;
    }
    context_.services.message(QStringLiteral("学習者のせいせきのファイルを作れませんでした。\r") +
                                  written.detail,
                              screen_title);
}

bool LearnerDialog::write_list() {
    const WriteResult written =
        write_learner_list(context_.program_file(learner_list_file), names());
    if (!written.ok())
        context_.services.message(QStringLiteral("学習者のリストを保存できませんでした。\r") +
                                      written.detail,
                                  screen_title);
    return written.ok();
}

bool LearnerDialog::delete_book(const QString &name) {
    QFile book(context_.program_file(grade_file_name(true, name)));
    // A book already gone is no obstacle to deleting its learner.
    if (!book.exists() || book.remove()) {
        forget_learner_history(context_, name); // their answers go with their book
        return true;
    }
    context_.services.message(
        QStringLiteral("「%1」のせいせきを消せませんでした。\r%2").arg(name, book.errorString()),
        screen_title);
    return false;
}

void LearnerDialog::on_delete_button_clicked() {
    QListWidgetItem *selected = learner_list->currentItem();
    if (!selected)
        return;
    if (context_.services.message(QStringLiteral("消していいですか。"),
                                  QStringLiteral("学習者の削除"),
                                  MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (!delete_book(selected->text()))
        return;
    delete learner_list->takeItem(learner_list->row(selected));
    write_list();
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
    // A book that cannot be deleted keeps its learner in the list.
    QStringList kept;
    for (const QString &name : names()) {
        if (!delete_book(name))
            kept.append(name);
    }
    learner_list->clear();
    learner_list->addItems(kept);
    write_list();
    if (!kept.isEmpty())
        return;
    learner_list->hide();
    choose(everyone_button);
    choose_learner_button->hide();
    delete_all_action->setEnabled(false);
}

void LearnerDialog::on_end_action_triggered() {
    context_.navigator.end_program();
}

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
