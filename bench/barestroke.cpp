#include "barestroke.h"

#include "shell/layout.h"
#include "writing/writingrules.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

BareStroke::BareStroke(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BareStroke::resizeEvent(QResizeEvent *) {
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(QColor(0, 128, 0));
}

void BareStroke::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void BareStroke::mousePressEvent(QMouseEvent *event) {
    current_ = event->position();
}

// A smoothed line of the pen's width from the last point to this one, as the canvas draws the
// straight pieces of a stroke.
void BareStroke::mouseMoveEvent(QMouseEvent *event) {
    const QPointF point = event->position();
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(current_, point);
    }
    const int reach = width_ / 2 + 2;
    update(QRectF(current_, point)
               .normalized()
               .toAlignedRect()
               .adjusted(-reach, -reach, reach, reach));
    current_ = point;
}

BareStrokeWindow::BareStrokeWindow() {
    // The same menu bar height and canvas place as the writing drill.
    menuBar()->addMenu(QStringLiteral("えらぶ"));
    auto *client = new QWidget(this);
    setCentralWidget(client);
    stroke = new BareStroke(client);
    const float scale = scale_within(fill_display(this), 1016.0f, 720.0f);
    place_scaled(stroke, scale, 500, 380, 400, 180);
    stroke->set_pen_width(*pen_width(4, scale));
}
