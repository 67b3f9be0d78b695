#include "context.h"

QString Context::problem_folder_path() const {
    if (state.problem_folder == app_path_marker)
        return starterFolder.value_or(programFolder).absolutePath();
    return state.problem_folder;
}
