/*
 * Gives the problem folder dialog its list of volumes, the subfolders it lists and the message it
 * shows when the settings file cannot be written, all from QStorageInfo and QDir.
 */
#include "folderrules.h"

#include "shell/settings.h"

#include <QDir>
#include <QStorageInfo>

QStringList volume_roots() {
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (!volume.rootPath().isEmpty())
            roots.append(volume.rootPath());
    const QString root = QDir::rootPath();
    // The filesystem root is taken out wherever the mount table puts it and put back in front
    // after the sort, so it appears once and always leads; volumes with an empty root path never
    // enter the list.
    roots.removeAll(root);
    roots.sort();
    roots.removeDuplicates();
    roots.prepend(root);
    return roots;
}

QString volume_root_of(const QString &path) {
    const QStorageInfo volume(path);
    // A path that names nothing gives an invalid QStorageInfo, so it falls back to the filesystem
    // root.
    return volume.isValid() ? volume.rootPath() : QDir::rootPath();
}

bool volume_readable(const QString &root) {
    const QDir folder(root);
    if (!folder.exists() || !folder.isReadable())
        return false;
    // Inside a chroot or a container the root may be missing from the mount table; the folder
    // that can be read is then witness enough.
    const QStorageInfo volume(root);
    return !volume.isValid() || volume.isReady();
}

QStringList subfolder_names(const QString &folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString shown_path(const QString &folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

QString settings_write_failure_text(const WriteResult &result) {
    // An Unstorable result names the character that could not be recorded; every other failure
    // names the settings file instead.
    if (result.status == WriteResult::Status::Unstorable)
        return QStringLiteral("フォルダの名前にある「%1」は記録できない文字です。\r"
                              "保存場所は変わっていません。")
            .arg(result.unstorable);
    return QStringLiteral("設定ファイル「%1」に書きこめませんでした。\r"
                          "保存場所は変わっていません。")
        .arg(settings_file_name);
}
