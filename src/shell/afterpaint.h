#pragma once

// Work that a screen does not need for its first paint runs right after it, while the pupil
// looks at the screen, instead of keeping the screen off the display.

#include <functional>

class QWidget;

// Runs the work once, in the event loop's next turn after the window's first paint. Nothing runs
// if the window is destroyed first.
void after_first_paint(QWidget *window, std::function<void()> work);
