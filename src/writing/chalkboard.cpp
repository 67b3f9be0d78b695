/*
 * Implements the chalkboard's drawing rules. A press saves the image and the stroke list as the
 * one-level undo state, each drag adds a trail point and draws the smoothed piece one point
 * behind, and release draws the last piece and finishes the stroke. The eraser is the pen in the
 * board's green: it overwrites pixels exactly and removes recorded strokes along its path. Each
 * change reports the rectangle it touched through changed, and stroke marks go away on any edit.
 */
#include "chalkboard.h"

#include "shell/layout.h"
#include "shell/prepared.h"
#include "smoothcurve.h"
#include "strokenumbers.h"

#include <QFontInfo>
#include <QPainter>

#include <cmath>

namespace {

// Point sizes of the model answer are drawn at the display's resolution, as on screen.
int dots_per_metre(qreal dpi) {
    // For example, 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780.
    return static_cast<int>(std::lround(dpi / 0.0254));
}

QImage filled(const QSize &size, qreal dpi, const QColor &color) {
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(dots_per_metre(dpi));
    image.setDotsPerMeterY(dots_per_metre(dpi));
    image.fill(color);
    return image;
}

void draw_model_text(QImage &image, const QFont &font, const QString &text, qreal down = 0) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(model_grey);
    painter.drawText(QRectF(image.rect()).translated(0, down),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

} // namespace

const QString Chalkboard::prepared_image_name = QStringLiteral("chalkboard");

Chalkboard::Chalkboard() {
    clock_.start();
}

void Chalkboard::prepare_image(const QSize &size, qreal dpi) {
    keep_prepared_image(prepared_image_name, filled(size, dpi, chalkboard_green));
}

void Chalkboard::resize(const QSize &size, qreal dpi) {
    const QImage prepared = take_prepared_image(prepared_image_name);
    // The prepared image is taken only when both its size and its vertical resolution match;
    // otherwise a new green image is filled here.
    if (prepared.size() == size && prepared.dotsPerMeterY() == dots_per_metre(dpi))
        image_ = prepared;
    else
        image_ = filled(size, dpi, chalkboard_green);
    snapshot_ = QImage();
    strokes_.clear();
    snapshot_strokes_.clear();
    trail_.clear();
    marks_.clear();
    current_ = QPointF(0, 0);
    notify(image_.rect());
}

void Chalkboard::press(const QPointF &point, Qt::MouseButtons held) {
    // Only the left button alone counts: with any other button held as well, the press is ignored.
    if (held != Qt::LeftButton)
        return;
    // A stroke whose release never came ends here.
    release(Qt::LeftButton);
    // The snapshot is taken before anything is drawn, so undo returns to the picture just before
    // this stroke.
    snapshot_ = image_.copy();
    snapshot_strokes_ = strokes_;
    drop_marks();
    current_ = point;
    trail_ = {point};
    if (!erasing())
        strokes_.start(point, clock_.elapsed());
}

void Chalkboard::drag(const QPointF &point, Qt::MouseButtons held) {
    if (held != Qt::LeftButton)
        return;
    // A move with no press before it goes on from the current point.
    if (trail_.isEmpty()) {
        trail_ = {current_};
        if (!erasing())
            strokes_.start(current_, clock_.elapsed());
    }
    // A repeated point is skipped, so no two neighbouring points of the trail are equal.
    if (point == trail_.last())
        return;
    trail_.append(point);
    if (!erasing())
        strokes_.extend(point, clock_.elapsed());
    // Trace: a press at p0 and drags to p1, p2 and p3 draw piece 0 (p0 to p1) once p2 exists and
    // piece 1 (p1 to p2) once p3 exists; the piece into p3 waits for release.
    if (trail_.size() >= 3)
        draw_piece(trail_.size() - 3);
    current_ = point;
}

void Chalkboard::release(Qt::MouseButton button) {
    if (button != Qt::LeftButton || trail_.isEmpty())
        return;
    // With points p0 to p3, piece 2 (p2 to p3) is drawn here; a click leaves one point and draws
    // nothing, but finish() is still called.
    if (trail_.size() >= 2)
        draw_piece(trail_.size() - 2);
    trail_.clear();
    strokes_.finish();
}

void Chalkboard::draw_piece(qsizetype i) {
    const QPainterPath piece = curve_piece(trail_, i);
    // The eraser is one pixel wider each side than the pen, to take the pen's smoothed rim too.
    const qreal width = erasing() ? width_ + 2 : width_;
    {
        QPainter painter(&image_);
        if (erasing()) {
            // Exact green, no smoothing of its own: the eraser leaves no fringe.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        } else {
            painter.setRenderHint(QPainter::Antialiasing);
        }
        // Round caps and joins close the gaps between the pieces of a wide pen.
        painter.setPen(QPen(color_, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (piece.elementCount() == 2)
            painter.drawLine(piece.elementAt(0), piece.elementAt(1));
        else
            painter.drawPath(piece);
    }
    if (erasing())
        strokes_.erase_along(piece.toSubpathPolygons().value(0), width / 2);
    // The repaint area grows by half the width, rounded up, plus two pixels for smoothing: pen
    // width 10 gives 7, and the eraser's 12 gives 8.
    const int reach = int(std::ceil(width / 2)) + 2;
    notify(piece.controlPointRect().toAlignedRect().adjusted(-reach, -reach, reach, reach));
}

QImage Chalkboard::snapshot() const {
    if (!snapshot_.isNull())
        return snapshot_;
    // With no press since the last resize, the snapshot is a white image of the canvas's size,
    // format and resolution, made anew on each call.
    QImage white(image_.size(), image_.format());
    white.setDotsPerMeterX(image_.dotsPerMeterX());
    white.setDotsPerMeterY(image_.dotsPerMeterY());
    white.fill(chalk_white);
    return white;
}

void Chalkboard::undo() {
    // Shared until the next stroke paints on it.
    image_ = snapshot();
    // A second undo copies the same snapshot again. Before any press it gives a white picture and
    // no strokes, since resize emptied the saved list.
    strokes_ = snapshot_strokes_;
    trail_.clear();
    drop_marks();
    notify(image_.rect());
}

void Chalkboard::clear() {
    // The snapshot is left as it is, so an undo after clear brings back the picture as it was at
    // the last press.
    image_.fill(chalkboard_green);
    strokes_.clear();
    trail_.clear();
    drop_marks();
    current_ = QPointF(0, 0);
    notify(image_.rect());
}

void Chalkboard::set_font_face(const QString &name, bool bold, bool italic) {
    // By the face that serves it (see set_font_face).
    font_.setFamily(face_standing_for(name));
    font_.setBold(bold);
    font_.setItalic(italic);
}

void Chalkboard::show_model_answer(const QString &text) {
    clear();
    color_ = model_grey;
    draw_model_text(image_, font_, text);
    // Ends with the white pen, so a chosen colour or the eraser is dropped.
    pen();
    notify(image_.rect());
}

QString Chalkboard::show_stroke_order(const QString &text, const StrokeData &data,
                                      const QString &numbered_face) {
    clear();
    QFont numbered(numbered_face);
    numbered.setPointSizeF(font_.pointSizeF());
    QString face;
    if (face_draws(numbered, text)) {
        // The numbered face leaves more room above its kanji than the board's face does: the
        // kanji goes where the board's face would put it, or its foot would fall off the canvas.
        const qreal down =
            text_ink(text, font_, &image_).top() - text_ink(text, numbered, &image_).top();
        draw_model_text(image_, numbered, text, down);
        face = numbered_face;
    } else {
        draw_model_text(image_, font_, text);
        QFont digits = font_;
        digits.setBold(true);
        digits.setItalic(false);
        digits.setPixelSize(int(std::lround(stroke_number_size(font_, &image_))));
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(digits);
        painter.setPen(stroke_number_yellow);
        // Each number is centred in a square twice its pixel size, with its centre at least a
        // quarter of that side from every edge: at 12 pixels, the side is 24 and the centre stays
        // 6 from the edges.
        const qreal side = digits.pixelSize() * 2.0;
        for (const StrokeNumber &number : stroke_numbers(text, font_, &image_, data)) {
            // Inside the canvas, where a number above the first line would be cut off.
            const QPointF centre(std::clamp(number.at.x(), side / 4, image_.width() - side / 4),
                                 std::clamp(number.at.y(), side / 4, image_.height() - side / 4));
            painter.drawText(QRectF(centre - QPointF(side, side) / 2, QSizeF(side, side)),
                             Qt::AlignCenter, QString::number(number.number));
        }
        face = QFontInfo(font_).family();
    }
    pen();
    notify(image_.rect());
    return face;
}

void Chalkboard::copy_into(QImage &target, const QRect &rectangle) const {
    const QImage reduced =
        image_.scaled(rectangle.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rectangle.topLeft(), reduced);
}

void Chalkboard::set_marks(const QList<StrokeMark> &marks) {
    marks_ = marks;
    notify(image_.rect());
}

void Chalkboard::paint_marks(QPainter &painter) const {
    if (marks_.isEmpty())
        return;
    const Ink &ink = strokes_.ink();
    // The radius is at least 9 pixels; a canvas 380 pixels high gives 380 / 26 = 14.6, and digits
    // of round(14.6 × 1.3) = 19 pixels.
    const qreal radius = std::max(9.0, image_.height() / 26.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont digits = painter.font();
    digits.setBold(true);
    digits.setPixelSize(int(std::lround(radius * 1.3)));
    painter.setFont(digits);
    for (const StrokeMark &mark : marks_) {
        if (mark.stroke < 0 || mark.stroke >= ink.size())
            continue;
        QList<QPointF> points;
        for (const InkPoint &point : ink[mark.stroke])
            points.append(point.at);
        painter.setPen(QPen(mark_orange, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(smooth_curve(points));
        // The number where the stroke should start, just outside that end.
        const QPointF start = mark.reversed ? points.last() : points.first();
        const QPointF next = mark.reversed ? points[points.size() - 2] : points[1];
        // back points from the stroke's second point to its start and is then scaled to the radius
        // plus half the pen width, so the disc sits just clear of the line: with radius 14.6 and
        // width 10, that is 19.6 pixels out. Coincident points leave the disc on the start.
        QPointF back = start - next;
        const qreal length = std::hypot(back.x(), back.y());
        if (length > 0)
            back *= (radius + width_ / 2.0) / length;
        QPointF centre = start + back;
        centre.setX(std::clamp(centre.x(), radius, image_.width() - radius));
        centre.setY(std::clamp(centre.y(), radius, image_.height() - radius));
        const QRectF disc(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        painter.setPen(QPen(chalk_white, 2));
        painter.setBrush(mark_orange);
        painter.drawEllipse(disc);
        painter.setPen(chalk_white);
        painter.drawText(disc, Qt::AlignCenter, QString::number(mark.number));
    }
    painter.restore();
}

void Chalkboard::drop_marks() {
    // No repaint when there were no marks, since every press and edit calls this.
    if (marks_.isEmpty())
        return;
    marks_.clear();
    notify(image_.rect());
}

void Chalkboard::notify(const QRect &rectangle) {
    if (changed)
        changed(rectangle);
}
