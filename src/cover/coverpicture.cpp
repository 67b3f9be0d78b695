#include "coverpicture.h"

#include <QImageReader>
#include <QPainter>

QImage draw_svg(const QString &file, QSize size) {
    // Through Qt's SVG image plugin, which loads Qt SVG on this thread when the picture is first
    // drawn: linked to the program, its loading and relocation came before the cover's first
    // paint.
    QImageReader reader(file, "svg");
    reader.setScaledSize(size);
    reader.setBackgroundColor(Qt::transparent);
    QImage image = reader.read();
    if (image.isNull()) {
        // Without the plugin the picture stays empty; the cover works without it.
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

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
