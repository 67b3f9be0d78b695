#include "datafolder.h"

#include "resultslocation.h"
#include "settings.h"

#include <QFile>
#include <QFileInfo>

QStringList per_user_file_names() {
    // The settings, the shared grade book and the learner list; a learner's own book is made when
    // the learner is added.
    return {settings_file_name, QStringLiteral("kanji26.dat"), QStringLiteral("k6siyou.dat")};
}

QString user_data_folder(const QString &xdg_data_home, const QString &home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    const QString base = QDir::isAbsolutePath(xdg_data_home)
                             ? xdg_data_home
                             : QDir(home).filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(base).filePath(QStringLiteral("fudemaru")));
}

namespace {

bool make_private_folder(const QString &path) {
    const QFileInfo folder(path);
    if (folder.isDir())
        return true;
    if (!QDir().mkpath(folder.path()))
        return false;
    // Grade books are a pupil's own: other accounts on a shared machine do not read them.
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

ProgramFolders choose_program_folders(const QDir &installed, bool installed_writable,
                                      const QString &user_folder) {
    if (installed_writable || !make_private_folder(user_folder) ||
        !QFileInfo(user_folder).isWritable())
        return {installed, installed};

    const QDir program(user_folder);
    // A results location that the school put beside the installed program leads every account
    // of the machine to the shared folder, unless the account chose its own.
    for (const QString &name : per_user_file_names() + QStringList{results_location_file_name}) {
        const QString target = program.filePath(name);
        if (QFileInfo::exists(target) || !QFile::copy(installed.filePath(name), target))
            continue;
        // A copy keeps the installed file's permissions, which may not let its owner write.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return {program, installed};
}
