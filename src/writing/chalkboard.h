#pragma once

// The drawing rules of the writing drill's canvas, on retained images and without a window: the
// canvas image, the undo snapshot, the pen, the current point, and the strokes as data beside the
// picture.

#include "strokelist.h"
#include "strokemarks.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

class QPainter;
class StrokeData;

inline const QColor chalkboard_green(0, 128, 0);
inline const QColor chalk_white(255, 255, 255);
inline const QColor model_grey(128, 128, 128);
// The strokes the check marks, and their numbers' discs.
inline const QColor mark_orange(255, 128, 0);
// The stroke numbers of the model answer where its face does not draw them.
inline const QColor stroke_number_yellow(255, 240, 140);
// The face that draws each kanji with its stroke numbers (Debian's fonts-kanjistrokeorders).
inline const QString stroke_order_face = QStringLiteral("KanjiStrokeOrders");

class Chalkboard {
public:
    Chalkboard();

    // Both images anew at the given size: the canvas dark green, the snapshot white. dpi is the
    // resolution at which the text's point size is drawn, the display's. The canvas is the one
    // prepare_image made, when it made one like it.
    void resize(const QSize &size, qreal dpi);
    // Makes the dark green canvas that a resize to this size and resolution will take, kept as a
    // prepared image (shell/prepared.h) under prepared_image_name.
    static void prepare_image(const QSize &size, qreal dpi);
    static const QString prepared_image_name;

    const QImage &image() const { return image_; }
    QImage snapshot() const;
    QPoint current_point() const { return current_.toPoint(); }
    QColor pen_color() const { return color_; }
    qint16 pen_width() const { return width_; }
    const QFont &font() const { return font_; }

    // The strokes of the picture, and whether they can be checked (StrokeList says when not).
    const Ink &strokes() const { return strokes_.ink(); }
    bool strokes_checkable() const { return strokes_.checkable(); }

    // A press with the left button alone: the canvas goes into the snapshot and the stroke starts
    // here. Nothing is drawn, so a click leaves no mark.
    void press(const QPointF &point, Qt::MouseButtons held);
    // A move with the left button alone: the line goes on to here. Each piece of the smooth line
    // needs the point after it, so the piece up to the previous point is drawn now and the last
    // piece when the button is let go.
    void drag(const QPointF &point, Qt::MouseButtons held);
    // The left button let go: the stroke's last piece.
    void release(Qt::MouseButton button);

    // The snapshot back over the canvas, and the strokes as they were then: one level, so a
    // second undo changes nothing.
    void undo();
    // The canvas dark green, no strokes, and the current point at the top left; the snapshot
    // stays.
    void clear();
    // The eraser is drawing in the board's own green, whichever way that colour was chosen.
    void pen() { color_ = chalk_white; }
    void eraser() { color_ = chalkboard_green; }
    bool erasing() const { return color_ == chalkboard_green; }
    void set_pen_color(const QColor &color) { color_ = color; }
    void set_pen_width(qint16 pixels) { width_ = pixels; }
    void set_font_face(const QString &name, bool bold, bool italic);
    void set_text_size(qreal points) { font_.setPointSizeF(points); }

    // Practice: the canvas cleared, the text in grey at the top left, then the pen white again.
    void show_model_answer(const QString &text);
    // Practice with the stroke order: the text in grey in the stroke order face, which numbers
    // each stroke; where that face is missing or lacks a kanji, in the board's own face with the
    // numbers drawn from the stroke data at each stroke's start. Returns the face used.
    QString show_stroke_order(const QString &text, const StrokeData &data,
                              const QString &numbered_face = stroke_order_face);

    // The whole canvas stretched into the rectangle of the target image; the canvas stays.
    void copy_into(QImage &target, const QRect &rectangle) const;

    // The checked strokes to show over the picture; any change of the strokes takes them away.
    void set_marks(const QList<StrokeMark> &marks);
    const QList<StrokeMark> &marks() const { return marks_; }
    // Draws the marks on a painter over the picture (the canvas's window does, each repaint).
    void paint_marks(QPainter &painter) const;

    // Told the part of the canvas that changed, so that a window can repaint it.
    std::function<void(const QRect &)> changed;

private:
    void draw_piece(qsizetype i);
    void drop_marks();
    void notify(const QRect &rectangle);

    QImage image_;
    // Null until the first press: a white snapshot is made only when an undo needs it, since the
    // drill's opening would otherwise wait for its pages.
    QImage snapshot_;
    StrokeList strokes_;
    StrokeList snapshot_strokes_;
    QPointF current_;
    // The points of the line the left button is drawing, pen or eraser; empty when none is.
    QList<QPointF> trail_;
    QColor color_ = chalk_white;
    qint16 width_ = 10;
    QFont font_;
    QList<StrokeMark> marks_;
    QElapsedTimer clock_;
};
