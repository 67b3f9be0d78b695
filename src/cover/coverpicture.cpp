#include "coverpicture.h"

#include <QPainter>

CoverPicture::CoverPicture(const QString &file, QWidget *parent) : QWidget(parent), file_(file) {}

// A drawing under way ends before the control goes (the future waits for it).
CoverPicture::~CoverPicture() = default;

QSize CoverPicture::pixel_size() const {
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void CoverPicture::start_drawing() {
    const QSize size = pixel_size();
    if (size.isEmpty() || image_.size() == size || (drawing_.valid() && drawing_size_ == size))
        return;
    drawing_size_ = size;
    drawing_ = std::async(std::launch::async, draw_svg, file_, size);
}

void CoverPicture::resizeEvent(QResizeEvent *) {
    start_drawing();
}

void CoverPicture::paintEvent(QPaintEvent *) {
    const QSize size = pixel_size();
    if (image_.size() != size) {
        if (drawing_.valid() && drawing_size_ == size)
            image_ = drawing_.get();
        else
            image_ = draw_svg(file_, size);
        image_.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter(this).drawImage(QPointF(0, 0), image_);
}
