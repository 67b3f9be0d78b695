#pragma once

// A drawn picture kept, packed, for the next screen that shows it at the same size on the same
// colour. A pupil comes back to the cover after every lesson, and drawing its picture anew took
// the second processor core for some 3 ms of that switch, while the X server needed it. The
// picture's flat colours pack into runs of about a tenth of its pixels (some 90 kB instead of
// 0.8 MiB at 1920 × 1080), and unpacking them is a fill or a copy per run. Safe to use from any
// thread.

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
