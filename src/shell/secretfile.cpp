/*
 * Keeps each secret as one file in a per-user folder. Writing makes the folder owner-only, removes
 * temporary files left by interrupted saves, and writes through write_private_file_whole. Reading
 * refuses anything that is not a regular file, is a symlink or is larger than 4096 bytes, and
 * tightens permissions that group or others hold.
 */
#include "secretfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr qint64 largest_secret = 4096;
constexpr QFile::Permissions owner_only = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions others_any = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool make_private_folder(const QString &folder) {
    // mkpath also succeeds when the folder exists. Setting the permissions on every write makes a
    // loosened folder owner-only again.
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, owner_only | QFile::ExeOwner);
}

} // namespace

QString user_secret_folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("fudemaru"));
}

WriteResult write_secret_file(const QString &folder, const QString &name, const QString &value) {
    if (!make_private_folder(folder))
        return {WriteResult::Status::Failed,
                {},
                QStringLiteral("フォルダ「%1」を作れませんでした。").arg(folder)};
    // Only this program writes here: a temporary file of the secret is one a save cut short left.
    QDir dir(folder);
    // The pattern is the name, a dot and six characters, such as "database-password.AbC123".
    for (const QString &leftover : dir.entryList({name + QStringLiteral(".??????")}, QDir::Files))
        dir.remove(leftover);
    return write_private_file_whole(dir.filePath(name), value.toUtf8());
}

std::optional<QString> read_secret_file(const QString &folder, const QString &name) {
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || info.size() > largest_secret)
        return std::nullopt;
    // Only group and other bits are checked. The read goes on whether or not the change succeeds.
    if (info.permissions() & others_any)
        QFile::setPermissions(path, owner_only);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The read is also capped at 4096 bytes and decoded as UTF-8, as write_secret_file encodes it.
    return QString::fromUtf8(file.read(largest_secret));
}
