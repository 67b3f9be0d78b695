#include "svgimage.h"

#include <QImageReader>

QImage draw_svg(const QString &file, QSize size) {
    QImageReader reader(file, "svg");
    reader.setScaledSize(size);
    reader.setBackgroundColor(Qt::transparent);
    QImage image = reader.read();
    if (image.isNull()) {
        // Without the plugin the picture stays empty; the screens work without it.
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
