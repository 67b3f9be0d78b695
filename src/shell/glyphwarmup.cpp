#include "glyphwarmup.h"

#include "largetext.h"

#include <QImage>
#include <QList>
#include <QPainter>

namespace {

// Characters per step: a large kana takes a few tenths of a millisecond to rasterise.
constexpr int characters_per_step = 12;

// The fonts warmed. A font engine keeps the glyphs it has rasterised, and Qt's font cache drops
// engines that no font holds once it has grown (after some seconds): a screen prepared while the
// pupil spends minutes on another would find its glyphs gone.
QList<QFont> &warmed_fonts() {
    static QList<QFont> fonts;
    return fonts;
}

// Steps that draw the captions, a few characters each, from each of the offsets.
std::vector<IdleStep> steps_at(const std::vector<Caption> &captions,
                               std::initializer_list<qreal> offsets) {
    std::vector<IdleStep> steps;
    for (const qreal offset : offsets)
        for (const Caption &caption : captions)
            for (qsizetype from = 0; from < caption.text.size(); from += characters_per_step)
                steps.push_back([font = caption.font,
                                 part = caption.text.mid(from, characters_per_step),
                                 offset] { warm_glyphs(font, part, offset); });
    return steps;
}

} // namespace

void warm_glyphs(const QFont &font, const QString &text, qreal offset) {
    if (!warmed_fonts().contains(font))
        warmed_fonts().append(font);
    // Glyphs too large for Qt's glyph cache are rasterised as largetext.h draws them, at whole
    // pixels.
    if (offset != 0 ? has_large_glyphs(font) : rasterise_large_glyphs(font, text))
        return;
    // The window's backing store is a 32-bit image, and a 32-bit image shares its glyph cache.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(offset, 0), text);
}

void release_warmed_fonts() {
    warmed_fonts().clear();
}

void add_new_characters(QString &text, QStringView more) {
    for (const QChar c : more)
        if (!text.contains(c))
            text += c;
}

std::vector<IdleStep> glyph_warm_up_steps(const std::vector<Caption> &captions) {
    return steps_at(captions, {0});
}

std::vector<IdleStep> with_glyphs_at_other_places(std::vector<IdleStep> steps,
                                                  const std::vector<Caption> &captions) {
    for (IdleStep &step : steps_at(captions, {0.25, 0.5, 0.75}))
        steps.push_back(std::move(step));
    return steps;
}
