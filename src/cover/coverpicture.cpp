#include "coverpicture.h"

#include <QPainter>

CoverPicture::CoverPicture(const QString &file, QWidget *parent) : QWidget(parent), file_(file) {}

// A drawing under way ends before the control goes (the future waits for it).
CoverPicture::~CoverPicture() = default;

QSize CoverPicture::pixel_size() const {
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

QColor CoverPicture::background() const {
    return palette().color(QPalette::Window);
}

void CoverPicture::start_drawing() {
    const QSize size = pixel_size();
    const QColor colour = background();
    if (size.isEmpty() || (image_.size() == size && image_background_ == colour) ||
        (drawing_.valid() && drawing_size_ == size && drawing_background_ == colour))
        return;
    drawing_size_ = size;
    drawing_background_ = colour;
    drawing_ = std::async(std::launch::async, draw_svg, file_, size, colour);
}

void CoverPicture::resizeEvent(QResizeEvent *) {
    start_drawing();
}

void CoverPicture::paintEvent(QPaintEvent *) {
    const QSize size = pixel_size();
    const QColor colour = background();
    if (image_.size() != size || image_background_ != colour) {
        if (drawing_.valid() && drawing_size_ == size && drawing_background_ == colour)
            image_ = drawing_.get();
        else
            image_ = draw_svg(file_, size, colour);
        image_.setDevicePixelRatio(devicePixelRatioF());
        image_background_ = colour;
    }
    QPainter(this).drawImage(QPointF(0, 0), image_);
}
