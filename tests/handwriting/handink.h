#pragma once

// Kanji written by hand for the tests: each stroke a few points in a box from 0 to 100, in writing
// order and direction, drawn through those points with a bow, ends a little long or short and a
// shaky hand, into canvas pixels with times. Deterministic for a seed.

#include "handwriting/ink.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRectF>
#include <QString>

#include <cmath>

using Shape = QList<QList<QPointF>>;

// A few kanji as a pupil writes them (not taken from the judge's stroke data).
inline Shape shape(const QString &kanji) {
    static const QHash<QString, Shape> shapes{
        {QStringLiteral("十"), {{{10, 46}, {90, 43}}, {{50, 8}, {51, 95}}}},
        {QStringLiteral("口"),
         {{{16, 18}, {18, 88}}, {{16, 18}, {84, 17}, {82, 88}}, {{18, 84}, {82, 83}}}},
        {QStringLiteral("大"),
         {{{8, 36}, {92, 33}}, {{50, 5}, {46, 50}, {8, 92}}, {{53, 44}, {75, 72}, {93, 90}}}},
        {QStringLiteral("上"), {{{45, 10}, {46, 88}}, {{47, 47}, {80, 46}}, {{8, 90}, {92, 88}}}},
        {QStringLiteral("山"),
         {{{50, 6}, {50, 86}}, {{15, 34}, {16, 87}, {85, 86}}, {{85, 33}, {85, 88}}}},
        {QStringLiteral("川"),
         {{{26, 10}, {24, 60}, {8, 92}}, {{50, 18}, {50, 80}}, {{82, 8}, {82, 95}}}},
    };
    return shapes.value(kanji);
}

// The shape written into box, one stroke after another.
inline Ink handwritten(const Shape &shape, const QRectF &box = QRectF(30, 20, 240, 240),
                       quint32 seed = 1) {
    QRandomGenerator random(seed);
    const auto wobble = [&](double size) { return (random.generateDouble() * 2 - 1) * size; };
    Ink ink;
    qint64 ms = 0;
    for (const QList<QPointF> &points : shape) {
        QList<QPointF> path;
        for (const QPointF &point : points)
            path.append(box.topLeft() +
                        QPointF(point.x() * box.width(), point.y() * box.height()) / 100);
        // Ends drawn up to a tenth too long or too short.
        path.first() -= (path[1] - path.first()) * wobble(0.1);
        path.last() += (path.last() - path[path.size() - 2]) * wobble(0.1);
        const QPointF across = [&] {
            const QPointF d = path.last() - path.first();
            const double length = std::hypot(d.x(), d.y());
            return length > 0 ? QPointF(-d.y(), d.x()) / length : QPointF();
        }();
        const double bow = wobble(0.05) * box.width();
        Stroke stroke;
        const int steps = 24;
        for (int step = 0; step <= steps; ++step) {
            // Along the polyline through the points, with the bow and some jitter added.
            const double t = double(step) / steps * (path.size() - 1);
            const int piece = std::min(int(t), int(path.size()) - 2);
            const double within = t - piece;
            const QPointF on = path[piece] + (path[piece + 1] - path[piece]) * within;
            const QPointF bent = on + across * bow * std::sin(M_PI * step / steps);
            stroke.append({bent + QPointF(wobble(1.2), wobble(1.2)), ms});
            ms += 8 + random.bounded(8);
        }
        ink.append(stroke);
        ms += 200;
    }
    return ink;
}
