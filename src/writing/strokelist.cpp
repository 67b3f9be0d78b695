/*
 * Keeps pen strokes as timed points and tracks how much of each stroke's centre line the eraser
 * has covered. start records a press, and extend makes it a stroke on the first move to another
 * point, then appends points until finish. erase_along samples each stroke at 2-pixel steps, marks
 * the samples within reach of the eraser path and drops strokes mostly wiped. checkable reads the
 * same shares. wiping_ stays parallel to ink_ by index.
 */
#include "strokelist.h"

#include <QLineF>
#include <QRectF>

#include <cmath>

namespace {

// A stroke wiped for at least this share of its centre line is gone; up to the lower share it
// is only nicked.
constexpr qreal gone_share = 0.75;
constexpr qreal nick_share = 0.25;
// The spacing of the points that stand for a centre line, in pixels.
constexpr qreal sample_step = 2.0;

QList<QPointF> samples_along(const Stroke &stroke) {
    QList<QPointF> samples{stroke.first().at};
    for (qsizetype i = 1; i < stroke.size(); ++i) {
        const QLineF piece(stroke[i - 1].at, stroke[i].at);
        // For example, a 5-pixel piece gives ceil(2.5) = 3 steps, with samples at 1/3, 2/3 and its
        // end. A zero-length piece still gives one sample.
        const int steps = std::max(1, int(std::ceil(piece.length() / sample_step)));
        for (int s = 1; s <= steps; ++s)
            samples.append(piece.pointAt(qreal(s) / steps));
    }
    return samples;
}

qreal distance_to_piece(const QPointF &point, const QPointF &a, const QPointF &b) {
    const QPointF along = b - a;
    const qreal squared = QPointF::dotProduct(along, along);
    // The projection is clamped to the piece's ends. A piece with a equal to b uses t = 0, which
    // is the distance to a.
    qreal t = squared > 0 ? QPointF::dotProduct(point - a, along) / squared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(point, a + t * along).length();
}

bool within_reach(const QPointF &point, const QPolygonF &line, qreal reach) {
    if (line.size() == 1)
        return QLineF(point, line.first()).length() <= reach;
    for (qsizetype i = 1; i < line.size(); ++i)
        if (distance_to_piece(point, line[i - 1], line[i]) <= reach)
            return true;
    return false;
}

QRectF bounds(const QList<QPointF> &points) {
    return QPolygonF(points).boundingRect();
}

} // namespace

void StrokeList::start(const QPointF &at, qint64 ms) {
    first_ = InkPoint{at, ms};
    pressed_ = true;
    writing_ = false;
}

void StrokeList::extend(const QPointF &at, qint64 ms) {
    if (pressed_) {
        if (at == first_.at)
            return;
        ink_.append(Stroke{first_, InkPoint{at, ms}});
        wiping_.append(Wiping{});
        pressed_ = false;
        writing_ = true;
        return;
    }
    if (writing_ && at != ink_.last().last().at)
        ink_.last().append(InkPoint{at, ms});
}

void StrokeList::erase_along(const QPolygonF &line, qreal reach) {
    if (line.isEmpty())
        return;
    const QRectF swept = line.boundingRect().adjusted(-reach, -reach, reach, reach);
    // Walking from the back means removeAt(k) shifts only strokes already visited.
    for (qsizetype k = ink_.size() - 1; k >= 0; --k) {
        Wiping &wiping = wiping_[k];
        if (wiping.samples.isEmpty()) {
            wiping.samples = samples_along(ink_[k]);
            wiping.wiped = QList<bool>(wiping.samples.size(), false);
        }
        if (!swept.intersects(bounds(wiping.samples)))
            continue;
        for (qsizetype s = 0; s < wiping.samples.size(); ++s)
            if (!wiping.wiped[s] && within_reach(wiping.samples[s], line, reach)) {
                wiping.wiped[s] = true;
                ++wiping.wiped_count;
            }
        if (wiping.share() >= gone_share) {
            ink_.removeAt(k);
            wiping_.removeAt(k);
            // Removing the last stroke removes the stroke still being written, so later extends
            // must not add points to the stroke before it.
            if (k == ink_.size())
                writing_ = false;
        }
    }
}

bool StrokeList::checkable() const {
    for (const Wiping &wiping : wiping_)
        if (wiping.share() > nick_share)
            return false;
    return true;
}
