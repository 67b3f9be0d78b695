#include "svgimage.h"

#include <QImageReader>

#include <utility>

QImage draw_svg(const QString &file, QSize size, const QColor &background) {
    QImageReader reader(file, "svg");
    reader.setScaledSize(size);
    reader.setBackgroundColor(background);
    QImage image = reader.read();
    if (image.isNull()) {
        // Without the plugin the picture stays empty; the screens work without it.
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(background);
    }
    // In place: a converted copy was as many fresh pages again, each a fault for the kernel.
    return std::move(image).convertToFormat(
        background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}
