/*
 * Draws the cover's SVG at the control's device-pixel size on its background colour, using a kept
 * copy when there is one and drawing anew otherwise. start_drawing runs this on the background
 * thread once a size is known. paintEvent takes that result if its size and colour still match, or
 * else draws during the paint, and then queues keep_drawing to store what it showed.
 */
#include "coverpicture.h"
#include "keptpicture.h"
#include "shell/backgroundwork.h"

#include <QPainter>
#include <QTimer>

namespace {

QImage kept_or_drawn(const QString &file, QSize size, const QColor &background) {
    QImage kept = kept_picture(file, size, background);
    return kept.isNull() ? draw_svg(file, size, background) : kept;
}

} // namespace

CoverPicture::CoverPicture(const QString &file, QWidget *parent) : QWidget(parent), file_(file) {}

// A drawing under way finishes on its own: it holds copies of all it draws from.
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
    // Returns early when the control has no area, when the shown image already fits, or when a
    // drawing of this size and colour is under way; any other size or colour starts a new drawing
    // in place of the old one.
    if (size.isEmpty() || (image_.size() == size && image_background_ == colour) ||
        (drawing_.valid() && drawing_size_ == size && drawing_background_ == colour))
        return;
    drawing_size_ = size;
    drawing_background_ = colour;
    drawing_ =
        in_background([file = file_, size, colour] { return kept_or_drawn(file, size, colour); });
}

void CoverPicture::resizeEvent(QResizeEvent *) {
    start_drawing();
}

void CoverPicture::paintEvent(QPaintEvent *) {
    const QSize size = pixel_size();
    const QColor colour = background();
    if (image_.size() != size || image_background_ != colour) {
        // get() waits for an unfinished drawing and then leaves the future invalid, so the next
        // mismatch draws here in the paint.
        if (drawing_.valid() && drawing_size_ == size && drawing_background_ == colour)
            image_ = drawing_.get();
        else
            image_ = kept_or_drawn(file_, size, colour);
        image_.setDevicePixelRatio(devicePixelRatioF());
        image_background_ = colour;
        // Packed after this paint, so that the paint does not wait for it.
        QTimer::singleShot(0, this, &CoverPicture::keep_drawing);
    }
    QPainter(this).drawImage(QPointF(0, 0), image_);
}

void CoverPicture::keep_drawing() {
    if (image_.isNull() || has_kept_picture(file_, image_.size(), image_background_))
        return;
    keep_picture(file_, image_background_, image_);
}
