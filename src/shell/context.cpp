#include "context.h"

QString Context::problem_folder() const {
    if (state.mondai_path == app_path_marker)
        return programFolder.absolutePath();
    return state.mondai_path;
}
