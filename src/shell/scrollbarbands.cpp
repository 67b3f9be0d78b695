/*
 * Replaces scroll bar painting with strips of at most scroll_bar_band_rows device rows. For each
 * strip the base style draws the whole bar into a strip-sized image, offset so that only that
 * strip's rows land in it. The image is then copied into place, and the result matches drawing the
 * bar directly. Other controls, and painters that are rotated or scaled, pass straight to the base
 * style.
 */
#include "scrollbarbands.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

class ScrollBarBandsStyle : public QProxyStyle {
public:
    explicit ScrollBarBandsStyle(QStyle *base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override {
        const qreal scale =
            painter && painter->device() ? painter->device()->devicePixelRatio() : 1;
        // The band is in logical rows, so band × scale stays at most 32 device rows. At ratio 2
        // the band is 16 rows; at 1.5 it is 21 rows, or 31.5 device rows. max(1) keeps the loop
        // moving at very large ratios.
        const int band = std::max(1, static_cast<int>(scroll_bar_band_rows / scale));
        const QRect area = option ? option->rect : QRect();
        // Bars no taller than one band gain nothing from splitting. A transform beyond translation
        // would not match an axis-aligned copy.
        if (control != CC_ScrollBar || !painter || area.height() <= band ||
            painter->transform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The bar's groove covers the whole bar opaquely, so a band laid over the painter copies
        // exactly what drawing in place would have left.
        QImage image((QSizeF(area.width(), band) * scale).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        for (int top = area.top(); top <= area.bottom(); top += band) {
            // Clearing each pass keeps the previous band's pixels out of the rows a short last
            // band leaves undrawn.
            image.fill(Qt::transparent);
            {
                QPainter in_band(&image);
                in_band.translate(-area.left(), -top);
                QProxyStyle::drawComplexControl(control, option, &in_band, widget);
            }
            // The last band may be short. A bar of rows 0 to 99 with a band of 32 draws bands at
            // 0, 32, 64 and 96, and the last one copies 4 rows.
            const int rows = std::min(band, area.bottom() + 1 - top);
            painter->drawImage(QRectF(area.left(), top, area.width(), rows), image,
                               QRectF(0, 0, area.width() * scale, rows * scale));
        }
    }
};

} // namespace

QStyle *with_scroll_bars_in_bands(QStyle *base) {
    return new ScrollBarBandsStyle(base);
}
