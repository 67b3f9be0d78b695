#pragma once

// Widgets of the writing lesson that show a retained image and repaint from it: the answer sheet,
// and the canvas that the left mouse button draws on, with the checked strokes' marks over it.

#include "chalkboard.h"

#include <QWidget>

// The answer sheet: a retained image that collects each question's canvas as it was checked.
class AnswerSheet : public QWidget {
    Q_OBJECT
public:
    AnswerSheet(const QColor &background, QWidget *parent = nullptr);

    // The image anew at the sheet's present size, plain background: made at its first use, or
    // by make_image() in an idle moment, since a full-size image's fresh pages cost a drill's
    // opening milliseconds.
    void reset();
    void make_image();
    QImage &image();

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
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Chalkboard board_;
};
