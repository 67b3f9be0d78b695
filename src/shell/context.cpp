#include "context.h"

QString Context::problem_folder_path() const {
    if (state.problem_folder == app_path_marker)
        return programFolder.absolutePath();
    return state.problem_folder;
}
