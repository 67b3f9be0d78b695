#include "glyphwarmup.h"

#include "largetext.h"

#include <QImage>
#include <QPainter>

namespace {

// Characters per step: a large kana takes a few tenths of a millisecond to rasterise.
constexpr int characters_per_step = 12;

} // namespace

void warm_glyphs(const QFont &font, const QString &text) {
    // Glyphs too large for Qt's glyph cache are kept as images of their own.
    if (rasterise_large_glyphs(font, text))
        return;
    // The window's backing store is a 32-bit image, and a 32-bit image shares its glyph cache.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(0, 0), text);
}

std::vector<IdleStep> glyph_warm_up_steps(const std::vector<Caption> &captions) {
    std::vector<IdleStep> steps;
    for (const Caption &caption : captions)
        for (qsizetype from = 0; from < caption.text.size(); from += characters_per_step)
            steps.push_back(
                [font = caption.font, part = caption.text.mid(from, characters_per_step)] {
                    warm_glyphs(font, part);
                });
    return steps;
}
