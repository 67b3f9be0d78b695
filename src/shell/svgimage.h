#pragma once

// The program's pictures are SVG files drawn into images of the size they are shown at.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The SVG file drawn to fill an image of size pixels on the background colour, transparent by
// default; the background all over when the file cannot be drawn. On an opaque background the
// image has no alpha channel, so that painting it copies its pixels rather than blending them (a
// full-size picture's blend was a twelfth of the cover's paint). Through Qt's SVG image plugin,
// which loads Qt SVG when the first picture is drawn (on the calling thread): linked to the
// program, its loading and relocation came before the cover's first paint.
QImage draw_svg(const QString &file, QSize size, const QColor &background = Qt::transparent);
