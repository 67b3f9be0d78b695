#pragma once

// The program's window icon.

#include <QIcon>
#include <QString>

// The scalable icon in the file drawn once at each size a window hands to the display. Every new
// window then takes the same pictures, where a scalable icon would be drawn again for each window
// once the style's picture cache was cleared.
QIcon program_icon(const QString &file);
