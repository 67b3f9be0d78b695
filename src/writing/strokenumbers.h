#pragma once

// The stroke numbers of a model answer drawn in a face that has none of its own: each number
// just before its stroke's start, from the stroke data fitted onto the kanji as the face draws it.

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPaintDevice;
class StrokeData;

struct StrokeNumber {
    int number = 0; // from 1, in the order of the kanji's strokes
    QPointF at;     // the centre of the number
};

// Whether the face itself draws every character of the text: it is installed (not stood in for
// by another) and holds each one.
bool face_draws(const QFont &font, const QString &text);

// The numbers of every kanji of the text as it is drawn with the font at the top left of the
// device (left and top aligned); a character without stroke data gets none.
QList<StrokeNumber> stroke_numbers(const QString &text, const QFont &font, QPaintDevice *device,
                                   const StrokeData &data);

// The ink of the text drawn with the font at the top left of the device (left and top aligned).
QRectF text_ink(const QString &text, const QFont &font, QPaintDevice *device);

// The pixel size of the numbers for text drawn with the font.
qreal stroke_number_size(const QFont &font, QPaintDevice *device);
