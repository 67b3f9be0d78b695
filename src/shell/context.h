#pragma once

#include "navigator.h"
#include "services.h"
#include "sharedstate.h"

#include <QDir>

#include <optional>

// What every screen is handed: the shared state, the platform, the way to other screens and the
// program folder (where settings, grade books, learner list and sounds live).
struct Context {
    SharedState &state;
    Services &services;
    Navigator &navigator;
    QDir programFolder;
    // The folder of the starter problem sets when it is not the program folder: installed
    // system-wide, the program folder is the user's own data folder while the starter sets stay
    // in the installed folder, and the problem folder "app_path" stands for them.
    std::optional<QDir> starterFolder = std::nullopt;

    // A file named without a folder: it lives in the program folder.
    QString program_file(const QString &name) const { return programFolder.filePath(name); }
    // The problem folder that problem_folder names: "app_path" is the folder of the starter sets.
    QString problem_folder_path() const;
    // The folder of the grade books and the learner list: the program folder, or the shared
    // folder that the results location names.
    QString results_folder_path() const;
    // A grade book or the learner list, named without a folder: it lives in the results folder.
    QString results_file(const QString &name) const;
};
