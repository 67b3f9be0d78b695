#include "largetext.h"

#include "captionsahead.h"

#include <QCache>
#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QRawFont>
#include <QTextLayout>

#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Qt keeps rasterised glyphs up to this many pixels high and fills larger ones from their outlines.
constexpr int largest_kept_glyph = 64;

// A glyph's coverage (Alpha8) and where its top-left pixel lies from the pen's point on the
// baseline. An empty glyph (a space) has no image.
struct GlyphImage {
    QImage coverage;
    QPoint offset;
};

// Glyphs above this many pixels take a sixth of a megabyte each: a drill's question kanji, drawn
// once per question, would stay in their engines' keeping for nothing.
constexpr int largest_engine_glyph = 200;

struct GlyphKey {
    QRawFont font;
    quint32 glyph;
    bool operator==(const GlyphKey &other) const {
        return glyph == other.glyph && font == other.font;
    }
};

size_t qHash(const GlyphKey &key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.glyph);
}

// Glyphs above largest_engine_glyph rasterised beforehand (the score's digits), by their cost in
// bytes. Such a glyph not rasterised beforehand is left to the painter.
QCache<GlyphKey, GlyphImage> &huge_glyphs() {
    static QCache<GlyphKey, GlyphImage> glyphs(1024 * 1024);
    return glyphs;
}

// Captions are also drawn on another thread (captionsahead.h): the huge glyphs are shared under a
// lock, and the count is atomic.
QMutex huge_glyphs_lock;
std::atomic<qsizetype> glyphs_drawn = 0;

// Nothing when the face gives the glyph as something other than coverage. The font engine keeps
// each glyph it has rasterised, so that only the first call for a glyph rasterises it; the image is
// a copy of the engine's.
std::optional<GlyphImage> engine_glyph_image(const QRawFont &font, quint32 glyph) {
    GlyphImage image;
    image.coverage = font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
    if (!image.coverage.isNull()) {
        if (image.coverage.format() != QImage::Format_Alpha8)
            return std::nullopt;
        // The engine places the image at the glyph's bounding box, whole pixels from the pen.
        const QRectF box = font.boundingRect(glyph);
        image.offset = QPoint(qRound(box.x()), qRound(box.y()));
    }
    return image;
}

// A glyph filled from its outline, as the painter fills it, into an image of its own.
GlyphImage outline_glyph_image(const QRawFont &font, quint32 glyph) {
    const QPainterPath outline = font.pathForGlyph(glyph);
    GlyphImage image;
    const QRect box = outline.boundingRect().toAlignedRect();
    if (box.isEmpty())
        return image;
    image.coverage = QImage(box.size(), QImage::Format_Alpha8);
    image.coverage.fill(0);
    QPainter painter(&image.coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-box.topLeft());
    painter.fillPath(outline, Qt::black);
    image.offset = box.topLeft();
    return image;
}

std::optional<GlyphImage> glyph_image(const QRawFont &font, quint32 glyph) {
    if (font.pixelSize() <= largest_engine_glyph)
        return engine_glyph_image(font, glyph);
    const QMutexLocker locked(&huge_glyphs_lock);
    if (const GlyphImage *kept = huge_glyphs().object(GlyphKey{font, glyph}))
        return *kept;
    return std::nullopt;
}

void rasterise_glyph(const QRawFont &font, quint32 glyph) {
    if (font.pixelSize() <= largest_engine_glyph) {
        engine_glyph_image(font, glyph);
        return;
    }
    const GlyphKey key{font, glyph};
    {
        const QMutexLocker locked(&huge_glyphs_lock);
        if (huge_glyphs().contains(key))
            return;
    }
    auto *image = new GlyphImage(outline_glyph_image(font, glyph));
    const QMutexLocker locked(&huge_glyphs_lock);
    huge_glyphs().insert(key, image, std::max<qsizetype>(1, image->coverage.sizeInBytes()));
}

// A glyph as it will be copied: its image and its top-left pixel on the device.
struct PlacedGlyph {
    GlyphImage image;
    QPoint device_position;
};

// The glyphs of a laid-out line, placed on the device from the line's origin in the painter's
// coordinates. False when a glyph cannot be drawn from an image.
bool place_line(const QTextLine &line, const QPointF &origin, const QTransform &transform,
                std::vector<PlacedGlyph> &placed) {
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            std::optional<GlyphImage> image = glyph_image(font, glyphs[i]);
            if (!image)
                return false;
            if (image->coverage.isNull())
                continue;
            const QPointF pen = transform.map(origin + positions[i]);
            placed.push_back({*image, QPoint(qRound(pen.x()), qRound(pen.y())) + image->offset});
        }
    }
    return true;
}

// Copies a glyph's coverage in the colour onto the painter, at a whole device pixel.
void draw_glyph(QPainter *painter, const PlacedGlyph &glyph, const QColor &colour,
                const QTransform &transform) {
    QImage tinted(glyph.image.coverage.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(colour);
    QPainter tint(&tinted);
    tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tint.drawImage(0, 0, glyph.image.coverage);
    tint.end();
    // The transform is a translation only: this lands the image on the device pixel.
    painter->drawImage(QPointF(glyph.device_position) - QPointF(transform.dx(), transform.dy()),
                       tinted);
}

} // namespace

bool is_large_text(const QPainter *painter) {
    return QFontInfo(painter->font()).pixelSize() > largest_kept_glyph;
}

bool draw_large_text(QPainter *painter, const QRect &rect, int flags, const QString &text,
                     const QColor &colour) {
    // A label asks for tabs to be expanded; text with a tab is left to the painter.
    constexpr int unsupported =
        Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced | Qt::TextDontPrint;
    const bool mnemonics = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    const QTransform transform = painter->deviceTransform();
    if (text.isEmpty() || (flags & unsupported) || (mnemonics && text.contains(u'&')) ||
        text.contains(u'\t') || painter->layoutDirection() == Qt::RightToLeft ||
        transform.type() > QTransform::TxTranslate || !is_large_text(painter))
        return false;

    // Laid out as QPainter::drawText lays out text that does not wrap: a line at each line break,
    // each on a whole pixel below the leading, the block aligned in the rectangle and clipped to it
    // where it overflows.
    QString shown = text;
    shown.replace(u'\n', QChar::LineSeparator).replace(u'\r', QChar::LineSeparator);
    const QFont font = painter->font();
    QTextLayout layout(shown, font, painter->device());
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(painter->layoutDirection());
    if (flags & Qt::TextIncludeTrailingSpaces)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font, painter->device()).leading();
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(0x01000000);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (!(flags & Qt::TextDontClip) && height >= rect.height())
            break;
    }
    layout.endLayout();

    qreal top = rect.y();
    if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    std::vector<PlacedGlyph> placed;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = rect.x();
        if (flags & Qt::AlignRight)
            left += rect.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            left += (rect.width() - line.horizontalAdvance()) / 2;
        if (!place_line(line, QPointF(left, top), transform, placed))
            return false;
    }

    qreal block_left = rect.x();
    if (flags & Qt::AlignRight)
        block_left += rect.width() - width;
    else if (flags & Qt::AlignHCenter)
        block_left += (rect.width() - width) / 2;
    const bool clip = !(flags & Qt::TextDontClip) &&
                      !QRectF(rect).contains(QRectF(block_left, top, width, height));
    painter->save();
    if (clip)
        painter->setClipRect(rect, Qt::IntersectClip);
    for (const PlacedGlyph &glyph : placed)
        draw_glyph(painter, glyph, colour, transform);
    painter->restore();
    glyphs_drawn += qsizetype(placed.size());
    return true;
}

bool draw_large_item_text(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                          bool enabled, const QString &text, QPalette::ColorRole role) {
    // A disabled caption keeps the style's own look.
    if (!enabled)
        return false;
    const QBrush brush = role == QPalette::NoRole ? painter->pen().brush() : palette.brush(role);
    if (brush.style() != Qt::SolidPattern)
        return false;
    return draw_large_text(painter, rect, flags, text, brush.color());
}

namespace {

class LargeTextStyle : public QProxyStyle {
public:
    explicit LargeTextStyle(QStyle *base) : QProxyStyle(base) {}

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole role = QPalette::NoRole) const override {
        if (!draw_caption_ahead(this, CaptionDrawing::LargeGlyphImages, painter, rect, flags,
                                palette, enabled, text, role) &&
            !draw_large_item_text(painter, rect, flags, palette, enabled, text, role))
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
};

} // namespace

QStyle *with_large_text(QStyle *base) {
    return new LargeTextStyle(base);
}

bool has_large_glyphs(const QFont &font) {
    return QFontInfo(font).pixelSize() > largest_kept_glyph;
}

bool rasterise_large_glyphs(const QFont &font, const QString &text) {
    if (!has_large_glyphs(font))
        return false;
    // Laid out for the screen, as a widget's painter lays it out.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(0x01000000);
    layout.endLayout();
    if (line.isValid())
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            for (const quint32 glyph : run.glyphIndexes())
                rasterise_glyph(raw, glyph);
        }
    return true;
}

qsizetype large_glyphs_drawn() {
    return glyphs_drawn;
}
