#pragma once

// Colours and fonts of controls as the screens give them: colours as &H00BBGGRR& values (with the
// system colours &H80000005& and &H80000008&), fonts by face name and a size in points that may be
// fractional.

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QPushButton;
class QStyle;
class QKeyEvent;
class QWidget;

// &H00BBGGRR& to a colour; &H80000005& is the window background, &H80000008& the window text.
QColor designed_color(quint32 value);

// The background of a label, button or picture; opaque from then on. A push button shows it flat,
// in every state.
void set_back_color(QWidget *control, const QColor &color);
void set_fore_color(QWidget *control, const QColor &color);

// Fonts of this size in points and above are drawn unhinted (see set_points).
inline constexpr qreal unhinted_points = 15;
// A font's size in points, with the hinting that suits it.
void set_points(QFont &font, qreal points);
QFont face_font(const QString &face, qreal points, bool bold = false, bool italic = false);
void set_font_size(QWidget *control, qreal points);
void set_font_face(QWidget *control, const QString &face, bool bold, bool italic);
// Both in one change of the control's font.
void set_font_face_and_size(QWidget *control, const QString &face, bool bold, bool italic,
                            qreal points);

// A graphical option button: a push button that stays in while chosen. The chosen one is drawn
// sunken, in a clearly darker shade of its own colour and with a thick dark frame, so that it
// stands out from the others at a glance; the ones not chosen keep their colour as it is. Enter
// never presses an option button.
void make_option_button(QPushButton *button);

// Button captions too large for the glyphs Qt keeps (the reading drill's kana keys) are filled from
// their outlines at every paint. Such a caption is drawn once into an image that the button keeps
// and its later paints copy: the same pixels. A small button drawn beforehand is kept whole as an
// image in its resting states (no focus, press or hover), which its paints then copy. A screen's
// preparation draws its buttons beforehand; the images drawn beforehand wait in a cache until a
// screen that may use them has been painted, and are cleared then (a button that showed one keeps
// it).
void draw_button_beforehand(QPushButton *button);
// The style under any proxies (the application's layers, the designed buttons' style): the one
// that draws what they pass on.
const QStyle *style_under_proxies(const QStyle *style);
// Whether the painter draws at whole device pixels, with no scaling or turning.
bool whole_pixel_placement(const QPainter *painter);
// Draws the widget, shown or not, into an image that is thrown away: its fonts loaded and its
// glyphs rasterised for its first paint.
void draw_off_display(QWidget *widget);
void clear_button_images();
// How many caption and button images have been drawn so far.
qsizetype button_images_drawn();
// The image, without an alpha channel when every pixel of it is opaque (the same bits): painted,
// it is copied rather than blended. A whole button's image covers its box, and so does a picture
// drawn on an opaque colour.
QImage without_alpha_if_opaque(QImage image);

// A main window has no default button of its own: Enter presses the push button that has the
// focus, or else the screen's default button, when the one pressed is shown and enabled. True
// when the key was Enter, which the caller then takes as handled.
bool press_default_button(const QKeyEvent *event, QPushButton *button);
