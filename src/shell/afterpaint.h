#pragma once

// Work that a screen does not need for its first paint runs right after it, while the pupil
// looks at the screen, instead of keeping the screen off the display.

#include <functional>

class QWidget;

// Runs the work once, in the event loop's next turn after the first paint that shows the widget
// (a window, or a screen shown inside one). Nothing runs if the widget is destroyed first.
void after_first_paint(QWidget *widget, std::function<void()> work);
