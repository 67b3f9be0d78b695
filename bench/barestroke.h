#pragma once

// The floor of a stroke: a bare widget that draws each mouse move as a line on a retained image
// and repaints the line's rectangle from it, in a full-screen window placed like the writing
// drill's canvas.

#include <QImage>
#include <QMainWindow>
#include <QPen>

class BareStroke : public QWidget {
public:
    explicit BareStroke(QWidget *parent = nullptr);
    void set_pen_width(int width) { width_ = width; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage image_;
    QPointF current_;
    int width_ = 10;
};

class BareStrokeWindow : public QMainWindow {
public:
    BareStrokeWindow();
    BareStroke *stroke = nullptr;
};
