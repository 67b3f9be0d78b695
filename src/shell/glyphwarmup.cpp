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

} // namespace

void warm_glyphs(const QFont &font, const QString &text) {
    if (!warmed_fonts().contains(font))
        warmed_fonts().append(font);
    // Glyphs too large for Qt's glyph cache are rasterised as largetext.h draws them.
    if (rasterise_large_glyphs(font, text))
        return;
    // The window's backing store is a 32-bit image, and a 32-bit image shares its glyph cache.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    // An unhinted glyph is rasterised anew for each quarter pixel its left edge falls on, and a
    // caption centred in a button falls where it will: the text drawn at each quarter has every
    // glyph rasterised at every place. Drawn once, the writing drill's opening still rasterised a
    // fifth of its work.
    for (int quarter = 0; quarter < 4; ++quarter)
        painter.drawText(QPointF(quarter / 4.0, 0), text);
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
    std::vector<IdleStep> steps;
    for (const Caption &caption : captions)
        for (qsizetype from = 0; from < caption.text.size(); from += characters_per_step)
            steps.push_back(
                [font = caption.font, part = caption.text.mid(from, characters_per_step)] {
                    warm_glyphs(font, part);
                });
    return steps;
}
