#pragma once

// Where the program keeps the files it writes. Started from the build or from a home install, the
// folder of the executable is writable and is the program folder, as it always was. Installed
// system-wide, that folder belongs to root: each user then gets a data folder of their own, which
// starts with copies of the installed settings, empty grade book and learner list, while the
// starter problem sets and the sounds are read where they were installed.

#include <QDir>
#include <QStringList>

struct ProgramFolders {
    // Settings, grade books and learner list: read and written here.
    QDir program;
    // The folder of the executable: the sounds and the starter problem sets.
    QDir installed;

    // True when the program folder is the user's own data folder.
    bool per_user() const { return program != installed; }
};

// The files a user's own data folder starts with.
QStringList per_user_file_names();

// The user's data folder: $XDG_DATA_HOME/fudemaru when XDG_DATA_HOME is an absolute path,
// otherwise ~/.local/share/fudemaru.
QString user_data_folder(const QString &xdg_data_home, const QString &home);

// The folders of this run. A writable installed folder is the program folder. Otherwise the user's
// data folder is made (readable by its owner only) and every file of per_user_file_names() that it
// lacks is copied in, and so is a results location file of the installed folder; files already
// there are never replaced. A data folder that cannot be made
// leaves the installed folder as the program folder: the drills still work, nothing is kept.
ProgramFolders choose_program_folders(const QDir &installed, bool installed_writable,
                                      const QString &user_folder);
