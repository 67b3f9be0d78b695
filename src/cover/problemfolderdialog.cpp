#include "problemfolderdialog.h"

#include "folderrules.h"
#include "shell/layout.h"
#include "shell/settings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString parent_entry = QStringLiteral("..");

QPushButton *button(QWidget *parent, const QString &caption, const QString &tip) {
    auto *created = new QPushButton(caption, parent);
    created->setToolTip(tip);
    created->setAutoDefault(false);
    return created;
}

} // namespace

ProblemFolderDialog::ProblemFolderDialog(Context &context, QWidget *parent) : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("ふでまる"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(270, 220);

    txthenko = new QLineEdit(this);
    Drive1 = new QComboBox(this);
    Dir1 = new QListWidget(this);
    cmdhenko = button(this, QStringLiteral("決定"), QStringLiteral("問題の保存場所を決定します。"));
    CMDCANCEL = button(this, QStringLiteral("やめる"), QStringLiteral("やめて元にもどります。"));
    cmdmodoru =
        button(this, QStringLiteral("元に戻す"), QStringLiteral("元の保存場所に戻します。"));
    place(txthenko, 257, 25, 0, 8);
    place(Drive1, 137, 20, 4, 40);
    place(Dir1, 113, 174, 152, 40);
    place(cmdhenko, 89, 25, 24, 80);
    place(CMDCANCEL, 85, 25, 24, 120);
    place(cmdmodoru, 89, 25, 24, 160);

    for (const QString &root : volume_roots())
        Drive1->addItem(QDir::toNativeSeparators(root), root);

    // Open on the problem folder; one that is not there opens on the program folder.
    const QString program_folder = context_.programFolder.absolutePath();
    QString folder = context_.problem_folder_path();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = program_folder;
    drive_folders_.insert(volume_root_of(program_folder), program_folder);
    drive_folders_.insert(volume_root_of(folder), folder);
    {
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(Drive1->findData(volume_root_of(folder)));
    }
    show_folder(folder);

    connect(Drive1, &QComboBox::currentIndexChanged, this, &ProblemFolderDialog::on_Drive1_currentIndexChanged);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, &ProblemFolderDialog::on_Dir1_doubleClicked);
    connect(cmdhenko, &QPushButton::clicked, this, &ProblemFolderDialog::on_cmdhenko_clicked);
    connect(CMDCANCEL, &QPushButton::clicked, this, &ProblemFolderDialog::on_CMDCANCEL_clicked);
    connect(cmdmodoru, &QPushButton::clicked, this, &ProblemFolderDialog::on_cmdmodoru_clicked);

    centre_window(this);
}

void ProblemFolderDialog::on_Drive1_currentIndexChanged() {
    show_drive(Drive1->currentData().toString());
}

void ProblemFolderDialog::show_drive(const QString &root) {
    while (!volume_readable(root)) {
        const MessageAnswer answer =
            context_.services.message(QStringLiteral("フロッピーディスクを入れてね。"),
                                      QStringLiteral("フロッピーがないよ"), MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes)
            continue;
        // Back to the program's own volume, which goes through this same handling.
        const int program_drive =
            Drive1->findData(volume_root_of(context_.programFolder.absolutePath()));
        if (program_drive < 0 || program_drive == Drive1->currentIndex())
            return;
        Drive1->setCurrentIndex(program_drive);
        return;
    }
    show_folder(drive_folders_.value(root, root));
}

void ProblemFolderDialog::show_folder(const QString &folder) {
    dir1_path_ = QDir::cleanPath(QDir(folder).absolutePath());
    drive_folders_.insert(volume_root_of(dir1_path_), dir1_path_);
    QDir::setCurrent(dir1_path_);
    Dir1->clear();
    if (!QDir(dir1_path_).isRoot())
        Dir1->addItem(parent_entry);
    Dir1->addItems(subfolder_names(dir1_path_));
    txthenko->setText(shown_path(dir1_path_));
}

void ProblemFolderDialog::on_Dir1_doubleClicked(QListWidgetItem *item) {
    if (!item)
        return;
    const QDir current(dir1_path_);
    show_folder(item->text() == parent_entry ? QFileInfo(dir1_path_).path()
                                             : current.filePath(item->text()));
}

void ProblemFolderDialog::on_cmdhenko_clicked() {
    // The path is taken as shown; a folder that is not there shows as such on the cover screen.
    store_problem_folder(txthenko->text());
}

void ProblemFolderDialog::on_cmdmodoru_clicked() {
    store_problem_folder(app_path_marker);
}

void ProblemFolderDialog::on_CMDCANCEL_clicked() {
    reject();
}

void ProblemFolderDialog::store_problem_folder(const QString &problem_folder) {
    SharedState &state = context_.state;
    const WriteResult written = store_settings_file(context_, problem_folder, state.font_name,
                                                    state.font_bold, state.font_italic);
    if (!written.ok()) {
        // The folder stays as it was, so the cover screen and the settings file still agree.
        context_.services.message(settings_write_failure_text(written), QStringLiteral("エラー"),
                                  MessageButtons::Ok);
        return;
    }
    state.problem_folder = problem_folder;
    accept();
}

void ProblemFolderDialog::done(int result) {
    QDir::setCurrent(context_.programFolder.absolutePath());
    QDialog::done(result);
}
