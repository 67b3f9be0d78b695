#include "smoothcurve.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// A turn sharper than this (60 degrees) is a corner: cos 60° = 0.5.
constexpr qreal corner_cosine = 0.5;

qreal length(const QPointF &vector) {
    return QLineF(QPointF(), vector).length();
}

bool is_corner(const QList<QPointF> &points, qsizetype i) {
    const QPointF in = points[i] - points[i - 1];
    const QPointF out = points[i + 1] - points[i];
    const qreal lengths = length(in) * length(out);
    return lengths > 0 && QPointF::dotProduct(in, out) < corner_cosine * lengths;
}

// The direction of the curve leaving point i (forward) or arriving at it.
QPointF tangent(const QList<QPointF> &points, qsizetype i, bool forward) {
    const qsizetype last = points.size() - 1;
    if (i == 0)
        return points[1] - points[0];
    if (i == last)
        return points[last] - points[last - 1];
    if (is_corner(points, i))
        return forward ? points[i + 1] - points[i] : points[i] - points[i - 1];
    return (points[i + 1] - points[i - 1]) / 2;
}

// A Bezier control point a third of the tangent away from its end, but never further than half
// the piece: unevenly spaced points would otherwise make the curve loop.
QPointF control(const QPointF &end, const QPointF &tangent, qreal piece) {
    QPointF offset = tangent / 3;
    const qreal reach = length(offset);
    if (reach > piece / 2)
        offset *= (piece / 2) / reach;
    return end + offset;
}

} // namespace

QPainterPath curve_piece(const QList<QPointF> &points, qsizetype i) {
    const QPointF &from = points[i];
    const QPointF &to = points[i + 1];
    const qreal piece = length(to - from);
    const QPointF first = control(from, tangent(points, i, true), piece);
    const QPointF second = control(to, -tangent(points, i + 1, false), piece);
    QPainterPath path(from);
    // A piece whose curve stays within half a pixel of its chord looks straight, and a straight
    // line is quicker to draw: most pieces of a slow stroke are.
    const QPointF normal = QLineF(from, to).normalVector().p2() - from;
    const auto off_chord = [&](const QPointF &point) {
        return piece > 0 ? std::abs(QPointF::dotProduct(point - from, normal)) / piece : 0;
    };
    if (off_chord(first) < 0.5 && off_chord(second) < 0.5)
        path.lineTo(to);
    else
        path.cubicTo(first, second, to);
    return path;
}

QPainterPath smooth_curve(const QList<QPointF> &points) {
    if (points.size() < 2)
        return {};
    QPainterPath path(points.first());
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPainterPath piece = curve_piece(points, i);
        if (piece.elementCount() == 2)
            path.lineTo(piece.elementAt(1));
        else
            path.cubicTo(piece.elementAt(1), piece.elementAt(2), piece.elementAt(3));
    }
    return path;
}
