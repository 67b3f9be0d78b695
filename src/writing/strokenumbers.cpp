#include "strokenumbers.h"

#include "handwriting/strokedata.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QTransform>

#include <algorithm>

namespace {

// The stroke data runs along the middle of each stroke; the face's ink reaches half a stroke's
// width further. A stroke is about this share of the em wide.
constexpr qreal half_stroke = 0.035;

// The outline of one character drawn with its origin at the given point, taken at the font's own
// resolution and scaled to the device's, as the device draws the text.
QPainterPath outline_of(const QString &character, const QFont &font, QPaintDevice *device,
                        const QPointF &origin) {
    QPainterPath outline;
    outline.addText(QPointF(), font, character);
    const qreal ratio = QFontMetricsF(font, device).ascent() / QFontMetricsF(font).ascent();
    return QTransform::fromScale(ratio, ratio).map(outline).translated(origin);
}

// Where the number of a stroke starting at start and running towards end goes: just before the
// start, against the stroke's direction, so that it covers no stroke. The stroke data and the
// face draw a kanji a little differently, so where that spot is on the ink the number moves
// further out, and where a number is there already (the first two strokes of 口 start at one
// corner) it turns aside.
QPointF number_place(const QPointF &start, const QPointF &end, qreal gap,
                     const QPainterPath &outline, const QList<QPointF> &taken) {
    QPointF back = start - end;
    const qreal length = QLineF(QPointF(), back).length();
    back = length > 0 ? back / length : QPointF(-1, 0);
    const auto free = [&](const QPointF &place) {
        const QRectF number(place - QPointF(gap, gap) * 0.4, QSizeF(gap, gap) * 0.8);
        return !outline.intersects(number) &&
               std::none_of(taken.begin(), taken.end(), [&](const QPointF &other) {
                   return QLineF(place, other).length() < gap * 1.2;
               });
    };
    for (const qreal distance : {1.0, 1.5, 2.0})
        for (const qreal degrees : {0.0, 45.0, -45.0, 90.0, -90.0}) {
            const QPointF place = start + QTransform().rotate(degrees).map(back) * gap * distance;
            if (free(place))
                return place;
        }
    return start + back * gap;
}

// Maps a coordinate of the data's box onto the ink's; a box with no extent (一 is one line)
// maps onto the ink's middle.
qreal fit(qreal value, qreal from_low, qreal from_size, qreal to_low, qreal to_size) {
    if (from_size < 0.05)
        return to_low + to_size / 2;
    return to_low + (value - from_low) / from_size * to_size;
}

} // namespace

bool face_draws(const QFont &font, const QString &text) {
    // The font file itself, not the faces that would stand in for what it lacks.
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName().compare(font.family(), Qt::CaseInsensitive) != 0)
        return false;
    for (const char32_t character : text.toUcs4())
        if (!raw.supportsCharacter(character))
            return false;
    return true;
}

QRectF text_ink(const QString &text, const QFont &font, QPaintDevice *device) {
    const QFontMetricsF metrics(font, device);
    QRectF ink;
    qreal left = 0;
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        ink |= outline_of(character, font, device, QPointF(left, metrics.ascent())).boundingRect();
        left += metrics.horizontalAdvance(character);
    }
    return ink;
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
    const qreal gap = stroke_number_size(font, device);
    QList<StrokeNumber> numbers;
    qreal left = 0;
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        const QPainterPath outline =
            outline_of(character, font, device, QPointF(left, metrics.ascent()));
        const QRectF ink = outline.boundingRect().adjusted(inset, inset, -inset, -inset);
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
        QList<QPointF> taken;
        for (qsizetype k = 0; k < strokes.size(); ++k) {
            taken.append(
                number_place(place(strokes[k].p1()), place(strokes[k].p2()), gap, outline, taken));
            numbers.append(StrokeNumber{int(k + 1), taken.last()});
        }
    }
    return numbers;
}
