#include "captionsahead.h"

#include "backgroundwork.h"
#include "controls.h"
#include "largetext.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <future>
#include <utility>
#include <vector>

namespace {

// Everything that decides a caption's pixels.
struct CaptionPixels {
    QString text;
    QFont font;
    QSize size;
    int flags = 0;
    qreal ratio = 1;
    QRgb colour = 0;
    CaptionDrawing drawing = CaptionDrawing::PainterText;
    QPainter::RenderHints hints;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const CaptionPixels &other) const = default;
};

// A caption as the background thread draws it. Its font is that thread's own copy: a font's
// shared data keeps the engine of the thread that used it last.
struct CaptionOrder {
    CaptionPixels caption;
    // The control's resolution, which turns the font's points into pixels.
    int dots_per_metre_x = 0;
    int dots_per_metre_y = 0;
};

// The images drawn ahead, each with the caption it shows; they are taken on the main thread.
struct DrawnAhead {
    CaptionPixels caption;
    std::shared_future<QImage> image;
};

std::vector<DrawnAhead> drawn_ahead;
qsizetype taken = 0;

// While the controls are painted to find their captions: the control painted, and what was found.
const QWidget *finding_in = nullptr;
std::vector<CaptionOrder> found;

// Draws the caption into the image made for it.
QImage drawn_caption(const CaptionOrder &order, QImage image) {
    const CaptionPixels &caption = order.caption;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(caption.hints);
    painter.setLayoutDirection(caption.direction);
    painter.setFont(caption.font);
    const QRect rect(QPoint(0, 0), caption.size);
    const QColor colour = QColor::fromRgba(caption.colour);
    if (caption.drawing == CaptionDrawing::LargeGlyphImages &&
        draw_large_text(&painter, rect, caption.flags, caption.text, colour))
        return image;
    painter.setPen(colour);
    painter.drawText(rect, caption.flags, caption.text);
    return image;
}

// A font equal to this one with shared data of its own, for the background thread.
QFont thread_copy(const QFont &font) {
    QFont copy(font.families());
    copy.setStyleName(font.styleName());
    if (font.pointSizeF() > 0)
        copy.setPointSizeF(font.pointSizeF());
    else
        copy.setPixelSize(font.pixelSize());
    copy.setWeight(font.weight());
    copy.setStyle(font.style());
    copy.setStretch(font.stretch());
    copy.setStyleHint(font.styleHint(), font.styleStrategy());
    copy.setHintingPreference(font.hintingPreference());
    copy.setUnderline(font.underline());
    copy.setOverline(font.overline());
    copy.setStrikeOut(font.strikeOut());
    // Setting the pitch also makes the match mind it: set only where the font's own was set.
    if (font.resolveMask() & QFont::FixedPitchResolved)
        copy.setFixedPitch(font.fixedPitch());
    copy.setKerning(font.kerning());
    copy.setCapitalization(font.capitalization());
    copy.setLetterSpacing(font.letterSpacingType(), font.letterSpacing());
    copy.setWordSpacing(font.wordSpacing());
    return copy;
}

// A label draws plain text through its style; rich text it draws as a document of its own.
bool is_plain_caption(const QLabel *label) {
    const QString text = label->text();
    return !text.isEmpty() && (label->textFormat() == Qt::PlainText ||
                               (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text)));
}

int dots_per_metre(int dots_per_inch) {
    return int(std::lround(dots_per_inch / 0.0254));
}

} // namespace

void draw_captions_ahead(const QList<QWidget *> &controls) {
    forget_captions_ahead();
    found.clear();
    for (QWidget *control : controls) {
        // Every paint operation falls outside one pixel; only the captions are of interest.
        QImage one_pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        one_pixel.setDevicePixelRatio(control->devicePixelRatioF());
        finding_in = control;
        control->render(&one_pixel, QPoint(), QRegion(), {});
        finding_in = nullptr;
    }
    for (CaptionOrder &order : found) {
        const bool twice =
            std::any_of(drawn_ahead.begin(), drawn_ahead.end(),
                        [&](const DrawnAhead &d) { return d.caption == order.caption; });
        QFont copy = thread_copy(order.caption.font);
        // A font this cannot copy exactly is left to the paint.
        if (twice || !(copy == order.caption.font))
            continue;
        const CaptionPixels caption = order.caption;
        order.caption.font = std::move(copy);
        // Made here, in the main thread's heap: an image made on the background thread and freed
        // after the paint went back to that thread's heap, which kept its pages.
        QImage image((QSizeF(caption.size) * caption.ratio).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(caption.ratio);
        image.setDotsPerMeterX(order.dots_per_metre_x);
        image.setDotsPerMeterY(order.dots_per_metre_y);
        drawn_ahead.push_back(
            {caption, in_background([order = std::move(order), image = std::move(image)]() mutable {
                          return drawn_caption(order, std::move(image));
                      }).share()});
    }
    found.clear();
    // The fonts held here go before the application does.
    qRemovePostRoutine(forget_captions_ahead);
    qAddPostRoutine(forget_captions_ahead);
}

QList<QWidget *> captioned_controls(QWidget *screen) {
    QList<QWidget *> controls;
    for (QWidget *child : screen->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(screen))
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(child);
        const auto *label = qobject_cast<QLabel *>(child);
        if ((button && !button->text().isEmpty()) || (label && is_plain_caption(label)))
            controls.append(child);
    }
    return controls;
}

bool draw_caption_ahead(const QStyle *style, CaptionDrawing drawing, QPainter *painter,
                        const QRect &rect, int flags, const QPalette &palette, bool enabled,
                        const QString &text, QPalette::ColorRole role) {
    if (!finding_in && drawn_ahead.empty())
        return false;
    const QBrush brush = role == QPalette::NoRole ? painter->pen().brush() : palette.brush(role);
    // Captions drawn other than plainly in one colour, at whole pixels, are left to the paint.
    // Fusion draws a disabled caption as any other, in the disabled colour; other styles may etch
    // or dither it.
    if (text.isEmpty() || rect.isEmpty() || brush.style() != Qt::SolidPattern ||
        !whole_pixel_placement(painter) ||
        (!enabled && style_under_proxies(style)->name() != u"fusion"))
        return finding_in != nullptr;
    CaptionPixels caption{text,
                          painter->font(),
                          rect.size(),
                          flags,
                          painter->device()->devicePixelRatioF(),
                          brush.color().rgba(),
                          enabled ? drawing : CaptionDrawing::PainterText,
                          painter->renderHints(),
                          painter->layoutDirection()};
    if (finding_in) {
        // A control painted into an image leaves its painter's direction unset; a paint on the
        // display sets the control's.
        if (caption.direction == Qt::LayoutDirectionAuto)
            caption.direction = finding_in->layoutDirection();
        found.push_back({std::move(caption), dots_per_metre(finding_in->logicalDpiX()),
                         dots_per_metre(finding_in->logicalDpiY())});
        return true;
    }
    const auto ahead = std::find_if(drawn_ahead.begin(), drawn_ahead.end(),
                                    [&](const DrawnAhead &d) { return d.caption == caption; });
    if (ahead == drawn_ahead.end())
        return false;
    painter->drawImage(rect.topLeft(), ahead->image.get());
    ++taken;
    return true;
}

void forget_captions_ahead() {
    // Captions still being drawn are finished for no one.
    drawn_ahead.clear();
}

qsizetype captions_taken_ahead() {
    return taken;
}
