#pragma once

// A font is slow to draw the first time: Qt loads an engine for each face and pixel size, and
// rasterises each character once into a glyph cache that all windows' painting shares (large
// characters into the images of largetext.h). Drawing a screen's captions off the display
// beforehand moves that work out of the screen's opening.

#include "idlesteps.h"

#include <QFont>
#include <QString>

#include <vector>

struct Caption {
    QFont font;
    QString text;
};

// Draws the text in the font once into a small image that is thrown away, from the left edge plus
// the offset in pixels, and holds the font (and so its glyphs) until release_warmed_fonts.
void warm_glyphs(const QFont &font, const QString &text, qreal offset = 0);
// Lets the fonts warmed go, once the screen they were warmed for has been painted.
void release_warmed_fonts();

// Appends to text the characters of more that it does not hold yet: a caption to warm needs each
// character once.
void add_new_characters(QString &text, QStringView more);

// The captions as idle steps of a few characters each, so that no step holds up the event loop.
std::vector<IdleStep> glyph_warm_up_steps(const std::vector<Caption> &captions);
// A screen's preparation steps, followed by steps that draw its captions at the other quarter
// pixels an unhinted glyph may fall on. A glyph Qt draws unhinted is rasterised anew for each
// quarter pixel its left edge falls on, and a caption centred in a button falls where it will:
// drawn at one place, the writing drill's opening still rasterised a fifth of its work. These
// steps come after the screen's more pressing preparations.
std::vector<IdleStep> with_glyphs_at_other_places(std::vector<IdleStep> steps,
                                                  const std::vector<Caption> &captions);
