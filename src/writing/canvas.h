#pragma once

// Pictures of the writing lesson: widgets that show a retained image and repaint from it. The
// canvas (pickotae) adds the pen that the left mouse button draws with.

#include "chalkboard.h"

#include <QWidget>

// A picture with a retained image, such as the answer sheet.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(const QColor &background, QWidget *parent = nullptr);

    // The image anew at the picture's present size, plain background.
    void reset();
    QImage &image() { return image_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor background_;
    QImage image_;
};

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    // The canvas and its snapshot anew at the canvas's present size.
    void reset();
    Chalkboard &board() { return board_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Chalkboard board_;
};
