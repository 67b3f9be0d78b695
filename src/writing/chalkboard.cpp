#include "chalkboard.h"

#include <QPainter>

#include <cmath>

namespace {

QImage filled(const QSize &size, qreal dpi, const QColor &color) {
    QImage image(size, QImage::Format_RGB32);
    // Point sizes of the model answer are drawn at the display's resolution, as on screen.
    const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(color);
    return image;
}

} // namespace

void Chalkboard::resize(const QSize &size, qreal dpi) {
    image_ = filled(size, dpi, chalkboard_green);
    snapshot_ = filled(size, dpi, chalk_white);
    current_ = QPoint(0, 0);
    notify(image_.rect());
}

void Chalkboard::press(const QPoint &point, Qt::MouseButtons held) {
    if (held != Qt::LeftButton)
        return;
    snapshot_ = image_.copy();
    current_ = point;
}

void Chalkboard::drag(const QPoint &point, Qt::MouseButtons held) {
    if (held != Qt::LeftButton)
        return;
    {
        QPainter painter(&image_);
        // Round caps and joins close the gaps between the segments of a wide pen; no smoothing,
        // so that the eraser, which draws in the background colour, leaves no fringe.
        painter.setPen(QPen(color_, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(current_, point);
    }
    const int reach = width_ / 2 + 2;
    notify(QRect(current_, point).normalized().adjusted(-reach, -reach, reach, reach));
    current_ = point;
}

void Chalkboard::undo() {
    image_ = snapshot_.copy();
    notify(image_.rect());
}

void Chalkboard::clear() {
    image_.fill(chalkboard_green);
    current_ = QPoint(0, 0);
    notify(image_.rect());
}

void Chalkboard::set_font_face(const QString &name, bool bold, bool italic) {
    font_.setFamily(name);
    font_.setBold(bold);
    font_.setItalic(italic);
}

void Chalkboard::show_model_answer(const QString &text) {
    clear();
    color_ = model_grey;
    {
        QPainter painter(&image_);
        painter.setFont(font_);
        painter.setPen(color_);
        painter.drawText(image_.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
    pen();
    notify(image_.rect());
}

void Chalkboard::copy_into(QImage &target, const QRect &rectangle) const {
    const QImage reduced =
        image_.scaled(rectangle.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rectangle.topLeft(), reduced);
}

void Chalkboard::notify(const QRect &rectangle) {
    if (changed)
        changed(rectangle);
}
