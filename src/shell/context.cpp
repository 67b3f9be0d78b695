/*
 * Turns folder names from the shared state into paths; app_path_marker stands for the program's
 * own folders.
 */
#include "context.h"

QString Context::problem_folder_path() const {
    if (state.problem_folder == app_path_marker)
        return starterFolder.value_or(programFolder).absolutePath();
    return state.problem_folder;
}

QString Context::results_folder_path() const {
    const QString &folder = state.results_location.folder;
    // An empty folder counts as the marker: results go to the program folder.
    if (folder == app_path_marker || folder.isEmpty())
        return programFolder.absolutePath();
    return folder;
}

QString Context::results_file(const QString &name) const {
    return QDir(results_folder_path()).filePath(name);
}
