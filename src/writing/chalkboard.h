#pragma once

// The drawing rules of the writing drill's canvas, on retained images and without a window: the
// canvas image, the undo snapshot, the pen and the current point.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

inline const QColor chalkboard_green(0, 128, 0);
inline const QColor chalk_white(255, 255, 255);
inline const QColor model_grey(128, 128, 128);

class Chalkboard {
public:
    // Both images anew at the given size: the canvas dark green, the snapshot white. dpi is the
    // resolution at which the text's point size is drawn, the display's.
    void resize(const QSize &size, qreal dpi);

    const QImage &image() const { return image_; }
    const QImage &snapshot() const { return snapshot_; }
    QPoint current_point() const { return current_; }
    QColor pen_color() const { return color_; }
    qint16 pen_width() const { return width_; }
    const QFont &font() const { return font_; }

    // A press with the left button alone: the canvas goes into the snapshot and the stroke starts
    // here. Nothing is drawn, so a click leaves no mark.
    void press(const QPoint &point, Qt::MouseButtons held);
    // A move with the left button alone: one segment from the current point to here.
    void drag(const QPoint &point, Qt::MouseButtons held);

    // The snapshot back over the canvas: one level, so a second undo changes nothing.
    void undo();
    // The canvas dark green and the current point at the top left; the snapshot stays.
    void clear();
    void pen() { color_ = chalk_white; }
    void eraser() { color_ = chalkboard_green; }
    void set_pen_color(const QColor &color) { color_ = color; }
    void set_pen_width(qint16 pixels) { width_ = pixels; }
    void set_font_face(const QString &name, bool bold, bool italic);
    void set_text_size(qreal points) { font_.setPointSizeF(points); }

    // Practice: the canvas cleared, the text in grey at the top left, then the pen white again.
    void show_model_answer(const QString &text);

    // The whole canvas stretched into the rectangle of the target image; the canvas stays.
    void copy_into(QImage &target, const QRect &rectangle) const;

    // Told the part of the canvas that changed, so that a window can repaint it.
    std::function<void(const QRect &)> changed;

private:
    void notify(const QRect &rectangle);

    QImage image_;
    QImage snapshot_;
    QPoint current_;
    QColor color_ = chalk_white;
    qint16 width_ = 10;
    QFont font_;
};
