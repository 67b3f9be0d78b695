#pragma once

// A drawn picture kept, compressed, for the next screen that shows it at the same size on the same
// colour. A pupil comes back to the cover after every lesson, and drawing its picture anew took
// the second processor core for some 3 ms of that switch, while the X server needed it; the
// picture's flat colours compress to about a twentieth (some 40 kB instead of 0.8 MiB at 1920 ×
// 1080), and unpacking them takes a fraction of the drawing. Safe to use from any thread.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Keeps the image as the file's picture on that colour, in place of the one kept before.
void keep_picture(const QString &file, const QColor &background, const QImage &image);

// Whether the file's picture is kept at that size (in pixels) on that colour.
bool has_kept_picture(const QString &file, QSize size, const QColor &background);

// The file's picture kept at that size on that colour, with the pixels it was kept with; a null
// image if there is none.
QImage kept_picture(const QString &file, QSize size, const QColor &background);
