/*
 * Two widgets that repaint from retained images. AnswerSheet keeps an image of its own, made
 * lazily at the widget's size and filled with its background. Canvas passes mouse events to its
 * Chalkboard, whose changed callback turns each drawn area into a partial repaint.
 */
#include "canvas.h"

#include <QMouseEvent>
#include <QPainter>

AnswerSheet::AnswerSheet(const QColor &background, QWidget *parent)
    : QWidget(parent), background_(background) {
    // Opaque painting means paintEvent covers its whole area itself, so Qt skips clearing the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AnswerSheet::reset() {
    image_ = QImage();
    update();
}

void AnswerSheet::make_image() {
    // An image already at the widget's size is kept, so repeated calls cost nothing; after a
    // resize its content gives way to a blank one.
    if (!image_.isNull() && image_.size() == size())
        return;
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(background_);
}

QImage &AnswerSheet::image() {
    make_image();
    return image_;
}

void AnswerSheet::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
    if (!image_.isNull())
        painter.drawImage(event->rect(), image_, event->rect());
}

Canvas::Canvas(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    board_.changed = [this](const QRect &rectangle) { update(rectangle); };
}

void Canvas::reset() {
    board_.resize(size(), logicalDpiY());
}

void Canvas::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // Green only where the picture does not reach: a stroke repaints a small part many times a
    // second.
    if (!board_.image().rect().contains(event->rect()))
        painter.fillRect(event->rect(), chalkboard_green);
    painter.drawImage(event->rect(), board_.image(), event->rect());
    board_.paint_marks(painter);
}

void Canvas::mousePressEvent(QMouseEvent *event) {
    board_.press(event->position(), event->buttons());
}

void Canvas::mouseMoveEvent(QMouseEvent *event) {
    board_.drag(event->position(), event->buttons());
}

void Canvas::mouseReleaseEvent(QMouseEvent *event) {
    board_.release(event->button());
}
