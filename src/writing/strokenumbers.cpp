#include "strokenumbers.h"

#include "handwriting/strokedata.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>

namespace {

// The stroke data runs along the middle of each stroke; the face's ink reaches half a stroke's
// width further. A stroke is about this share of the em wide.
constexpr qreal half_stroke = 0.035;

// Maps a coordinate of the data's box onto the ink's; a box with no extent (一 is one line)
// maps onto the ink's middle.
qreal fit(qreal value, qreal from_low, qreal from_size, qreal to_low, qreal to_size) {
    if (from_size < 0.05)
        return to_low + to_size / 2;
    return to_low + (value - from_low) / from_size * to_size;
}

} // namespace

bool face_draws(const QFont &font, const QString &text, QPaintDevice *device) {
    if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0)
        return false;
    const QFontMetricsF metrics(font, device);
    for (const char32_t character : text.toUcs4())
        if (!metrics.inFontUcs4(character))
            return false;
    return true;
}

qreal stroke_number_size(const QFont &font, QPaintDevice *device) {
    const QFontMetricsF metrics(font, device);
    return std::max(9.0, (metrics.ascent() + metrics.descent()) / 11);
}

QList<StrokeNumber> stroke_numbers(const QString &text, const QFont &font, QPaintDevice *device,
                                   const StrokeData &data) {
    const QFontMetricsF metrics(font, device);
    const qreal em = metrics.ascent() + metrics.descent();
    const qreal inset = half_stroke * em;
    const qreal gap = stroke_number_size(font, device) * 0.7;
    QList<StrokeNumber> numbers;
    qreal left = 0;
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        const QRectF ink = metrics.tightBoundingRect(character)
                               .translated(left, metrics.ascent())
                               .adjusted(inset, inset, -inset, -inset);
        left += metrics.horizontalAdvance(character);
        const QList<QLineF> strokes = data.strokes(character);
        if (strokes.isEmpty())
            continue;
        QPolygonF ends;
        for (const QLineF &stroke : strokes)
            ends << stroke.p1() << stroke.p2();
        const QRectF box = ends.boundingRect();
        const auto place = [&](const QPointF &point) {
            return QPointF(fit(point.x(), box.left(), box.width(), ink.left(), ink.width()),
                           fit(point.y(), box.top(), box.height(), ink.top(), ink.height()));
        };
        for (qsizetype k = 0; k < strokes.size(); ++k) {
            const QLineF placed(place(strokes[k].p1()), place(strokes[k].p2()));
            // Just before the start, against the stroke's direction, so the number does not
            // cover the stroke.
            QPointF back = placed.p1() - placed.p2();
            const qreal length = QLineF(QPointF(), back).length();
            if (length > 0)
                back *= gap / length;
            numbers.append(StrokeNumber{int(k + 1), placed.p1() + back});
        }
    }
    return numbers;
}
