#include "svgimage.h"
#include "controls.h"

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
    if (background.alpha() == 255) {
        // Drawn over an opaque colour, every pixel is opaque and its bits serve as they are. Qt's
        // conversion went through them on threads of its own pool, which it started for this
        // at the program's start, with the X server and the cover's paint waiting for a core.
        image = without_alpha_if_opaque(std::move(image));
        if (image.format() == QImage::Format_RGB32)
            return image;
    }
    // In place: a converted copy was as many fresh pages again, each a fault for the kernel.
    return std::move(image).convertToFormat(
        background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}
