#pragma once

// The smooth line a stroke is drawn as: a curve through every point the mouse reported (a
// Catmull-Rom spline in Bezier form), so that a quick stroke, whose points lie far apart, shows
// as a curve and not as straight pieces. Where the pen turns sharply, as at the corner of 口, the
// corner is kept.

#include <QList>
#include <QPainterPath>
#include <QPointF>

// The piece of the curve from points[i] to points[i + 1]; it depends on the points either side,
// so the last piece of a stroke still being written changes with the next point.
QPainterPath curve_piece(const QList<QPointF> &points, qsizetype i);

// The whole curve through the points; a single point gives an empty path.
QPainterPath smooth_curve(const QList<QPointF> &points);
