/*
 * Lets the user pick the problem folder by choosing a volume and walking its subfolders, then
 * writes the choice to the settings file and, only if that write succeeds, into the shared state.
 * The dialog remembers the folder last shown on each volume, so coming back to a volume returns
 * there. While it is open, the process's current folder follows the shown folder, and done puts it
 * back to the program folder. The constructor fills and selects the volume list before connecting
 * any signal, so opening never runs through show_volume and its prompt.
 */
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

// The entry that goes up one level; show_folder adds it only when the shown folder is not a root.
const QString parent_entry = QStringLiteral("..");

QPushButton *button(QWidget *parent, const QString &caption, const QString &tip) {
    auto *created = new QPushButton(caption, parent);
    created->setToolTip(tip);
    // With autoDefault off, a button does not become the default just by taking focus, so Enter
    // does not press it.
    created->setAutoDefault(false);
    return created;
}

} // namespace

ProblemFolderDialog::ProblemFolderDialog(Context &context, QWidget *parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("ふでまる"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(270, 220);

    path_field = new QLineEdit(this);
    volume_list = new QComboBox(this);
    folder_list = new QListWidget(this);
    decide_button =
        button(this, QStringLiteral("決定"), QStringLiteral("問題の保存場所を決定します。"));
    cancel_button =
        button(this, QStringLiteral("やめる"), QStringLiteral("やめて元にもどります。"));
    restore_button =
        button(this, QStringLiteral("元に戻す"), QStringLiteral("元の保存場所に戻します。"));
    place(path_field, 257, 25, 0, 8);
    place(volume_list, 137, 20, 4, 40);
    place(folder_list, 113, 174, 152, 40);
    place(decide_button, 89, 25, 24, 80);
    place(cancel_button, 85, 25, 24, 120);
    place(restore_button, 89, 25, 24, 160);

    // The text shows native separators, while the item's data keeps the Qt root path, which
    // findData later matches against volume_root_of.
    for (const QString &root : volume_roots())
        volume_list->addItem(QDir::toNativeSeparators(root), root);

    // Open on the problem folder; one that is not there opens on the program folder.
    const QString program_folder = context_.programFolder.absolutePath();
    QString folder = context_.problem_folder_path();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = program_folder;
    // The program folder goes in first and the opening folder second, so when both are on one
    // volume the opening folder is the one remembered there.
    volume_folders_.insert(volume_root_of(program_folder), program_folder);
    volume_folders_.insert(volume_root_of(folder), folder);
    {
        const QSignalBlocker quiet(volume_list);
        // If the folder's volume is not in the list, findData gives -1 and nothing is selected.
        volume_list->setCurrentIndex(volume_list->findData(volume_root_of(folder)));
    }
    show_folder(folder);

    connect(volume_list, &QComboBox::currentIndexChanged, this,
            &ProblemFolderDialog::on_volume_list_currentIndexChanged);
    connect(folder_list, &QListWidget::itemDoubleClicked, this,
            &ProblemFolderDialog::on_folder_list_doubleClicked);
    connect(decide_button, &QPushButton::clicked, this,
            &ProblemFolderDialog::on_decide_button_clicked);
    connect(cancel_button, &QPushButton::clicked, this,
            &ProblemFolderDialog::on_cancel_button_clicked);
    connect(restore_button, &QPushButton::clicked, this,
            &ProblemFolderDialog::on_restore_button_clicked);

    centre_window(this);
}

void ProblemFolderDialog::on_volume_list_currentIndexChanged() {
    show_volume(volume_list->currentData().toString());
}

void ProblemFolderDialog::show_volume(const QString &root) {
    // Yes asks again. Any other answer switches to the program's volume, and that change comes
    // back here through currentIndexChanged. The method stops without changing the listing if the
    // program's volume is missing or is already the current one.
    while (!volume_readable(root)) {
        const MessageAnswer answer =
            context_.services.message(QStringLiteral("フロッピーディスクを入れてね。"),
                                      QStringLiteral("フロッピーがないよ"), MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes)
            continue;
        // Back to the program's own volume, which goes through this same handling.
        const int program_drive =
            volume_list->findData(volume_root_of(context_.programFolder.absolutePath()));
        if (program_drive < 0 || program_drive == volume_list->currentIndex())
            return;
        volume_list->setCurrentIndex(program_drive);
        return;
    }
    // A volume not visited before opens at its root.
    show_folder(volume_folders_.value(root, root));
}

void ProblemFolderDialog::show_folder(const QString &folder) {
    // The cleaned absolute path is stored and recorded as the last folder on its volume, and it
    // also becomes the process's current folder.
    shown_folder_ = QDir::cleanPath(QDir(folder).absolutePath());
    volume_folders_.insert(volume_root_of(shown_folder_), shown_folder_);
    QDir::setCurrent(shown_folder_);
    folder_list->clear();
    if (!QDir(shown_folder_).isRoot())
        folder_list->addItem(parent_entry);
    folder_list->addItems(subfolder_names(shown_folder_));
    path_field->setText(shown_path(shown_folder_));
}

void ProblemFolderDialog::on_folder_list_doubleClicked(QListWidgetItem *item) {
    if (!item)
        return;
    const QDir current(shown_folder_);
    // ".." goes to the parent folder; any other entry is joined onto the shown folder.
    show_folder(item->text() == parent_entry ? QFileInfo(shown_folder_).path()
                                             : current.filePath(item->text()));
}

void ProblemFolderDialog::on_decide_button_clicked() {
    // An empty path would name no folder at all; the cover screen could only say it is missing.
    if (path_field->text().trimmed().isEmpty()) {
        context_.services.message(empty_folder_text, QStringLiteral("エラー"), MessageButtons::Ok);
        return;
    }
    // The path is taken as shown; a folder that is not there shows as such on the cover screen.
    store_problem_folder(path_field->text());
}

void ProblemFolderDialog::on_restore_button_clicked() {
    // The marker app_path_marker is stored in place of a path, and the shared state gets that same
    // value.
    store_problem_folder(app_path_marker);
}

void ProblemFolderDialog::on_cancel_button_clicked() {
    reject();
}

void ProblemFolderDialog::store_problem_folder(const QString &problem_folder) {
    SharedState &state = context_.state;
    // The font settings are written back as they stand, so only the folder changes in the file.
    const WriteResult written = store_settings_file(context_, problem_folder, state.font_name,
                                                    state.font_bold, state.font_italic);
    if (!written.ok()) {
        // The folder stays as it was, so the cover screen and the settings file still agree.
        context_.services.message(settings_write_failure_text(written), QStringLiteral("エラー"),
                                  MessageButtons::Ok);
        return;
    }
    // The state changes only after the file is written; accept then closes the dialog through
    // done.
    state.problem_folder = problem_folder;
    accept();
}

void ProblemFolderDialog::done(int result) {
    // Accept, reject and closing the window all pass through done, so the current folder is
    // restored however the dialog ends.
    QDir::setCurrent(context_.programFolder.absolutePath());
    QDialog::done(result);
}
