#include "learnerdialog.h"

#include "gradebook.h"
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

LearnerDialog::LearnerDialog(Context &context, QWidget *parent) : QDialog(parent), context_(context) {
    setWindowTitle(screen_title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(face_font(mincho, 9));
    set_back_color(this, designed_color(0x00FFFFC0));

    menu = new QMenuBar(this);
    mnufile = menu->addMenu(QStringLiteral("えらぶ"));
    mnuallclear = mnufile->addAction(QStringLiteral("学習者をすべて消す"));
    mnufile->addSeparator();
    mnugakusyu = mnufile->addAction(QStringLiteral("学習をする"));
    mnufile->addSeparator();
    mnuend = mnufile->addAction(QStringLiteral("おわり"));

    auto *client = new QWidget(this);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(menu);
    frame->addWidget(client);

    Option1 = graphical_button(QStringLiteral("みんなで学習する"), 0x00FFFF00, 12, false,
                               QStringLiteral("いろいろな人が自由にするとき"), client);
    Option2 = graphical_button(QStringLiteral("学習者をえらぶ"), 0x00FFFF00, 12, false,
                               QStringLiteral("自分だけの学習の記録をつけるとき"), client);
    Option3 = graphical_button(QStringLiteral("新しい学習者"), 0x00FFFF00, 12, false,
                               QStringLiteral("学習者が新しくなるとき"), client);
    auto *options = new QButtonGroup(this);
    for (QPushButton *option : {Option1, Option2, Option3}) {
        make_option_button(option);
        options->addButton(option);
    }
    cmddel = graphical_button(QStringLiteral("学習者を消す"), 0x00FF00FF, 12, false,
                              QStringLiteral("学習者を消します。"), client);
    Command2 = graphical_button(QStringLiteral("決定"), 0x0000FF00, 20.25, true,
                                QStringLiteral("学習を始めます。"), client);
    // Enter after typing a new name, or after choosing a mode, decides.
    Command2->setDefault(true);
    Text1 = new QLineEdit(client);
    Text1->setFont(face_font(mincho, 15.75));
    Text1->hide();
    List1 = new QListWidget(client);
    List1->setFont(face_font(mincho, 15.75));
    // The boxes keep the window colour, not the light cyan of the form.
    set_back_color(Text1, designed_color(0x80000005));
    set_back_color(List1, designed_color(0x80000005));
    List1->hide();

    place(Option1, 137, 33, 16, 8);
    place(Option2, 137, 33, 160, 8);
    place(Option3, 137, 33, 304, 8);
    place(cmddel, 137, 33, 304, 48);
    place(Command2, 153, 105, 264, 104);
    place(Text1, 217, 33, 16, 48);
    place(List1, 169, 130, 32, 88);

    connect(Option1, &QPushButton::clicked, this, &LearnerDialog::on_Option1_clicked);
    connect(Option2, &QPushButton::clicked, this, &LearnerDialog::on_Option2_clicked);
    connect(Option3, &QPushButton::clicked, this, &LearnerDialog::on_Option3_clicked);
    connect(List1, &QListWidget::itemClicked, this, &LearnerDialog::on_List1_clicked);
    connect(List1, &QListWidget::currentRowChanged, this, &LearnerDialog::on_List1_clicked);
    connect(Text1, &QLineEdit::textChanged, this, &LearnerDialog::on_Text1_textChanged);
    connect(Command2, &QPushButton::clicked, this, &LearnerDialog::on_Command2_clicked);
    connect(mnugakusyu, &QAction::triggered, this, &LearnerDialog::on_Command2_clicked);
    connect(cmddel, &QPushButton::clicked, this, &LearnerDialog::on_cmddel_clicked);
    connect(mnuallclear, &QAction::triggered, this, &LearnerDialog::on_mnuallclear_triggered);
    connect(mnuend, &QAction::triggered, this, &LearnerDialog::on_mnuend_triggered);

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
    List1->addItems(read.names);

    choose(Option1);
    context_.state.personal_grade_book = false;
    context_.state.learner_name.clear();
    sentaku_ = 0;
    if (List1->count() != 0) {
        context_.state.personal_grade_book = true;
        choose(Option2);
        sentaku_ = 1;
    } else {
        Option2->hide();
        cmddel->hide();
        mnuallclear->setEnabled(false);
    }
}

QStringList LearnerDialog::names() const {
    QStringList list;
    for (int row = 0; row < List1->count(); ++row)
        list.append(List1->item(row)->text());
    return list;
}

void LearnerDialog::choose(QPushButton *option) {
    option->setChecked(true);
    if (option == Option1)
        on_Option1_clicked();
    else if (option == Option2)
        on_Option2_clicked();
    else
        on_Option3_clicked();
}

void LearnerDialog::set_kettei_enabled(bool enabled) {
    Command2->setEnabled(enabled);
    mnugakusyu->setEnabled(enabled);
}

void LearnerDialog::on_Option1_clicked() {
    context_.state.personal_grade_book = false;
    set_kettei_enabled(true);
    cmddel->setEnabled(false);
    sentaku_ = 0;
    context_.state.learner_name.clear();
    Text1->hide();
    List1->hide();
}

void LearnerDialog::on_Option2_clicked() {
    context_.state.personal_grade_book = true;
    if (List1->count() != 0) {
        List1->show();
        List1->setCurrentRow(0);
        set_kettei_enabled(true);
    }
    sentaku_ = 1;
    Text1->hide();
}

void LearnerDialog::on_Option3_clicked() {
    context_.state.personal_grade_book = true;
    set_kettei_enabled(false);
    cmddel->setEnabled(false);
    Text1->show();
    Text1->setFocus();
    sentaku_ = 2;
}

void LearnerDialog::on_List1_clicked() {
    set_kettei_enabled(true);
    cmddel->setEnabled(true);
}

void LearnerDialog::on_Text1_textChanged() {
    set_kettei_enabled(true);
}

void LearnerDialog::on_Command2_clicked() {
    switch (sentaku_) {
    case 0:
        context_.state.learner_name.clear();
        close();
        break;
    case 1: {
        const QListWidgetItem *selected = List1->currentItem();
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
    const NameProblem problem = learner_name_problem(Text1->text(), list);
    if (problem != NameProblem::None) {
        context_.services.message(name_problem_message(problem, Text1->text(), list), rename_title);
        if (problem == NameProblem::Duplicate) {
            Text1->clear();
            set_kettei_enabled(false);
        }
        Text1->setFocus();
        context_.state.learner_name.clear();
        return;
    }
    // Stored as code page 932 holds it, so that the list read back names the same book.
    const QString name = cp932::to_storable(Text1->text());
    const QString book = context_.program_file(grade_file_name(true, name));
    WriteResult written = create_learner_book(book);
    if (written.ok()) {
        List1->addItem(name);
        if (!write_list()) {
            delete List1->takeItem(List1->count() - 1);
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
    if (!book.exists() || book.remove())
        return true;
    context_.services.message(
        QStringLiteral("「%1」のせいせきを消せませんでした。\r%2").arg(name, book.errorString()),
        screen_title);
    return false;
}

void LearnerDialog::on_cmddel_clicked() {
    QListWidgetItem *selected = List1->currentItem();
    if (!selected)
        return;
    if (context_.services.message(QStringLiteral("消していいですか。"),
                                  QStringLiteral("学習者の削除"),
                                  MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (!delete_book(selected->text()))
        return;
    delete List1->takeItem(List1->row(selected));
    write_list();
    if (List1->count() == 0) {
        List1->hide();
        choose(Option1);
        Option2->hide();
    } else {
        List1->setCurrentRow(List1->count() - 1);
    }
}

void LearnerDialog::on_mnuallclear_triggered() {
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
    List1->clear();
    List1->addItems(kept);
    write_list();
    if (!kept.isEmpty())
        return;
    List1->hide();
    choose(Option1);
    Option2->hide();
    mnuallclear->setEnabled(false);
}

void LearnerDialog::on_mnuend_triggered() {
    context_.navigator.end_program();
}

void LearnerDialog::unload() {
    if (context_.state.learner_name.isEmpty())
        context_.state.personal_grade_book = false;
}

void LearnerDialog::closeEvent(QCloseEvent *event) {
    unload();
    QDialog::closeEvent(event);
}

void LearnerDialog::reject() {
    unload();
    QDialog::reject();
}
