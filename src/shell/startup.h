#pragma once

// The program's start-up module: it owns the shared state for the whole run, brings the settings
// of the last run into it and opens the cover screen.

#include "context.h"

class Startup {
public:
    Startup(Services &services, Navigator &navigator, const QDir &programFolder);

    Context &context() { return context_; }
    SharedState &state() { return state_; }

    // Start-up: the program folder becomes the current folder, temporary files of saves cut short
    // are removed, the settings file, the results location and the per-user value are read, and
    // the cover screen is shown.
    void run();

private:
    SharedState state_;
    Context context_;
};
