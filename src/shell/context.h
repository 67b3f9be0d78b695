#pragma once

#include "navigator.h"
#include "services.h"
#include "sharedstate.h"

#include <QDir>

// What every screen is handed: the shared state, the platform, the way to other screens and the
// program folder (where settings, grade books, learner list and sounds live).
struct Context {
    SharedState &state;
    Services &services;
    Navigator &navigator;
    QDir programFolder;

    // A file named without a folder: it lives in the program folder.
    QString program_file(const QString &name) const { return programFolder.filePath(name); }
    // The problem folder that problem_folder names.
    QString problem_folder_path() const;
};
