#include "secretfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

constexpr qint64 largest_secret = 4096;
constexpr QFile::Permissions owner_only = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions others_any = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool make_private_folder(const QString &folder) {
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
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {WriteResult::Status::Failed, {}, file.errorString()};
    // Private before a byte of the secret is in it.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        file.cancelWriting();
        return {WriteResult::Status::Failed, {}, QStringLiteral("fchmod")};
    }
    const QByteArray bytes = value.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        const QString detail = file.errorString();
        file.cancelWriting();
        return {WriteResult::Status::Failed, {}, detail};
    }
    if (!file.commit())
        return {WriteResult::Status::Failed, {}, file.errorString()};
    return {};
}

std::optional<QString> read_secret_file(const QString &folder, const QString &name) {
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || info.size() > largest_secret)
        return std::nullopt;
    if (info.permissions() & others_any)
        QFile::setPermissions(path, owner_only);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.read(largest_secret));
}
