#include "startup.h"

#include "leftovers.h"
#include "settings.h"

Startup::Startup(Services &services, Navigator &navigator, const QDir &programFolder)
    : context_{state_, services, navigator, programFolder} {}

void Startup::run() {
    QDir::setCurrent(context_.programFolder.absolutePath());
    remove_save_leftovers(context_.programFolder);

    if (!load_settings_file(context_)) {
        // A missing or broken settings file: start from the program folder and the default font,
        // and leave a good file for the next start. Nothing is shown to the user.
        state_.problem_folder = app_path_marker;
        state_.font_name = default_font_name;
        state_.font_bold = false;
        state_.font_italic = false;
        store_settings_file(context_, state_.problem_folder, state_.font_name, state_.font_bold,
                            state_.font_italic);
    }
    load_results_location(context_);
    load_grade_book_in_use(context_);

    context_.navigator.open(ScreenId::CoverScreen);
}
