#include "mkanji2.h"

#include "settings.h"

mkanji2::mkanji2(Services &services, Navigator &navigator, const QDir &programFolder)
    : context_{state_, services, navigator, programFolder} {}

void mkanji2::Main() {
    QDir::setCurrent(context_.programFolder.absolutePath());

    if (!load_settings_file(context_)) {
        // A missing or broken settings file: start from the program folder and the default font,
        // and leave a good file for the next start. Nothing is shown to the user.
        state_.mondai_path = app_path_marker;
        state_.font_name = default_font_name;
        state_.font_bold = false;
        state_.font_italic = false;
        store_settings_file(context_, state_.mondai_path, state_.font_name, state_.font_bold,
                            state_.font_italic);
    }
    load_seiseki_siyou(context_);

    context_.navigator.open(ScreenId::Cover);
}
