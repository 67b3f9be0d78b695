#pragma once

// The program's pictures are SVG files drawn into images of the size they are shown at.

#include <QImage>
#include <QSize>
#include <QString>

// The SVG file drawn to fill an image of size pixels, transparent around the drawing; transparent
// all over when the file cannot be drawn. Through Qt's SVG image plugin, which loads Qt SVG when
// the first picture is drawn (on the calling thread): linked to the program, its loading and
// relocation came before the cover's first paint.
QImage draw_svg(const QString &file, QSize size);
