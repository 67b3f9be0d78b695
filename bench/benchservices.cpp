#include "benchservices.h"

#include "lessonscript.h"
#include "paintclock.h"

#include <cstdio>

MessageAnswer BenchServices::message(const QString &text, const QString &, MessageButtons buttons) {
    // Every message of a benchmark run is a question the script answers no to; anything else is
    // worth seeing in the log.
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

void BenchServices::play_sound(const QString &file_name) {
    QtServices::play_sound(file_name);
    if (script)
        script->sound_started(monotonic_ns());
}

void BenchServices::pause(int milliseconds) {
    // Long enough for the mark's paint; the rest of the wait measures nothing.
    QtServices::pause(qMin(milliseconds, 150));
    if (script)
        script->pause_ended(monotonic_ns());
}
