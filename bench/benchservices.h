#pragma once

// The program's own services with three changes for the benchmark: a message box is answered at
// once (with No for a question) instead of waiting for a click, a drill's pause is short, and the
// end of each pause and the start of each sound are told to the lesson script.

#include "shell/qtservices.h"

class LessonScript;

class BenchServices : public QtServices {
public:
    explicit BenchServices(const QDir &programFolder) : QtServices(programFolder) {}

    LessonScript *script = nullptr;

    MessageAnswer message(const QString &text, const QString &title,
                          MessageButtons buttons) override;
    void play_sound(const QString &file_name) override;
    void pause(int milliseconds) override;
};
