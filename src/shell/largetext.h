#pragma once

// Text too large for the glyphs Qt keeps (above 64 pixels: the drills' sentences, the score) is
// filled from its outlines at every paint, a few hundred thousand instructions a character. This
// draws such text from images of its glyphs instead: each glyph rasterised once by its font
// engine, which keeps it as long as the font is in use, and copied in the text's colour. The text
// is laid out as QPainter::drawText lays it out; each glyph lands on the nearest whole pixel.
// Glyphs above 200 pixels (a drill's question kanji, the score's digits) are drawn from images
// only when rasterised beforehand, and kept by this module: an engine would keep every such glyph
// it had drawn once.

#include <QFont>
#include <QPalette>
#include <QString>

class QColor;
class QPainter;
class QRect;
class QStyle;

// True when text in this font on this painter is too large for Qt's glyph cache and is drawn here.
bool is_large_text(const QPainter *painter);

// Draws the text as painter->drawText(rect, flags, text) in the colour would. False, with nothing
// drawn, when the text is not one for glyph images: small, drawn under a rotation or scaling,
// wrapped, with tabs or mnemonics, with a glyph above 200 pixels not rasterised beforehand, or in
// a face whose glyphs come as something other than coverage (a colour emoji).
bool draw_large_text(QPainter *painter, const QRect &rect, int flags, const QString &text,
                     const QColor &colour);

// As QStyle::drawItemText draws a label's or a button's caption, when draw_large_text can.
bool draw_large_item_text(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                          bool enabled, const QString &text, QPalette::ColorRole role);

// The style with its item texts drawn by draw_large_item_text where they are large; takes the base.
QStyle *with_large_text(QStyle *base);

// Rasterises the glyphs of the text in the font beforehand (a screen's idle-time preparation), as
// a window on the screen would draw them; the font's engine keeps them while the font lives. False,
// doing nothing, when the font is not large.
bool rasterise_large_glyphs(const QFont &font, const QString &text);
// Whether the font's glyphs are too large for Qt's glyph cache: drawn from this module's images,
// at whole pixels.
bool has_large_glyphs(const QFont &font);

// How many glyphs have been drawn from images so far.
qsizetype large_glyphs_drawn();
