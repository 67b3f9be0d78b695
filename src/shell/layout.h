#pragma once

// Window layout in pixels: full-screen screens scale their design numbers by a factor (scale),
// fixed-size screens are centred on the display.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QMainWindow;
class QWidget;

// scale x n in single precision, rounded to the nearest Integer, a half to the even neighbour.
qint16 scaled(float scale, float n);

// The scale factor of a full-screen screen designed for a client area of design_width x
// design_height: the width ratio, but never more than the height ratio, so that on a wide display
// the lowest controls stay on the display (and the height ratio, never more than the width
// ratio, for a screen that scales by its height).
float scale_within(const QSize &client, float design_width, float design_height);

// Sets the control to the given width, height, left and top, in pixels of its parent's client
// area.
void place(QWidget *control, qint16 width, qint16 height, qint16 left, qint16 top);

// place with each of the four design numbers scaled by scale.
void place_scaled(QWidget *control, float scale, float width, float height, float left, float top);

// The top-left corner that centres a window of the given size on the display; negative when the
// window is larger than the display.
QPoint centred(const QSize &window, const QSize &display);

// The display: the geometry of the screen the program runs on.
QRect display_geometry();

// Makes a full-screen screen fill the display and returns its client area: the display less the
// menu bar. Controls are then placed on the central widget, which covers that client area. The
// navigator shows such a screen on the stage (shell/stage.h), which is the full-screen window.
QSize fill_display(QMainWindow *window);

// The scale a full-screen screen with a menu bar of these menus and a design of that size gets on
// this display (scale_within its client area), known before the screen is made: for preparing its
// captions. The titles count: the menu bar is as tall as its tallest title's line, and a kanji
// title's fallback face may make it a pixel taller.
float menu_screen_scale(const QStringList &menu_titles, float design_width, float design_height);

// Whether fill_display made the screen a full-screen one.
bool fills_display(const QWidget *window);

// Where the designed area of a full-screen screen stands in its client area. When the height caps
// the scale (a display wider than the design, 16:9 and wider), the area of the design size
// scaled is centred: across the width left beside it, and down the height where any is left.
// Otherwise (4:3 and narrower) it is the whole client area and nothing moves.
QRect designed_area_rect(const QSize &client, float scale, float design_width, float design_height);

// Makes the window's central widget a plain backdrop and returns a widget inside it, the designed
// area, on which the screen places its controls.
QWidget *add_designed_area(QMainWindow *window);

// Puts the window's designed area in its place (designed_area_rect) and paints the backdrop
// around it in the area's own background.
void centre_designed_area(QMainWindow *window, const QSize &client, float scale, float design_width,
                          float design_height);

// Moves a fixed-size window, its outer frame included, to the middle of the display.
void centre_window(QWidget *window);

// The face names the screens ask for are served by the metric-compatible IPA fonts, with their
// bold synthesised at every size. Called before any text is drawn.
void substitute_font_faces();

// The installed face that stands for a face name: the IPA twin of a name substituted above, or
// else the name itself.
QString face_standing_for(const QString &name);

// The name to store for a face chosen in the font chooser: the stored name when the chosen face is
// the one that stands for it, so that the settings file keeps meaning the same font on another
// computer; otherwise the chosen face.
QString face_name_to_store(const QString &chosen, const QString &stored);
