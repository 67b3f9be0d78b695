#pragma once

// A screen's first paint loads a font engine for each face, size and weight of its captions (a
// fontconfig match apiece) and rasterises their glyphs, on the main thread while the pupil waits.
// When a screen opens with none of that done beforehand (the program's first screen), its captions
// are drawn into images on the background thread (backgroundwork.h) while its window is being
// made, and the first paint copies them: the pixels the style would have drawn in place.

#include <QList>
#include <QPalette>

class QPainter;
class QRect;
class QString;
class QStyle;
class QWidget;

// Finds what the controls' next paint will draw as captions (each control is painted once into an
// image of one pixel, its style noting each caption instead of drawing it) and queues them for the
// background thread, in the order given. Images drawn ahead before are forgotten.
void draw_captions_ahead(const QList<QWidget *> &controls);

// The controls of a screen that show a caption: its labels and buttons that will be shown with it.
QList<QWidget *> captioned_controls(QWidget *screen);

// How the style draws a caption when no image was drawn ahead for it: with the painter's text, or,
// where draw_large_text can, from large glyph images (the application style's labels).
enum class CaptionDrawing { PainterText, LargeGlyphImages };

// For a style's drawItemText, before it draws: while captions are being found, notes this one and
// returns true, drawing nothing; otherwise copies the image drawn ahead for it, waiting for the
// background thread if the image is not drawn yet, and returns true. False when no image was drawn
// ahead for this caption.
bool draw_caption_ahead(const QStyle *style, CaptionDrawing drawing, QPainter *painter,
                        const QRect &rect, int flags, const QPalette &palette, bool enabled,
                        const QString &text, QPalette::ColorRole role);

// Forgets the images drawn ahead (the screen's first paint has taken them).
void forget_captions_ahead();

// How many captions have been copied from images drawn ahead so far.
qsizetype captions_taken_ahead();
