#pragma once

// What a pupil wrote: strokes of points with the time each point was reached, in canvas pixels.

#include <QList>
#include <QPointF>
#include <QtGlobal>

struct InkPoint {
    QPointF at;
    qint64 ms = 0; // milliseconds on any steady clock; only differences count
};

// One pen-down to pen-up, in the order the points were drawn.
using Stroke = QList<InkPoint>;
// Every stroke of one answer, in the order they were written.
using Ink = QList<Stroke>;
