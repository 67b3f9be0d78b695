#pragma once

// The program's window icon.

#include <QIcon>
#include <QString>

// The scalable icon in the file drawn once at each size a window hands to the display. Every new
// window then takes the same pictures, where a scalable icon would be drawn again for each window
// once the style's picture cache was cleared.
QIcon program_icon(const QString &file);

// Gives the application that icon once the first window shown is on the display (at once when
// none is shown): drawing it took a twentieth of the start-up, and the window needs it only for
// the desktop's task list.
void set_program_icon_after_first_paint(const QString &file);
