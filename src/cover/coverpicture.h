#pragma once

// The cover's picture: its SVG drawn into an image of the control's size. The drawing starts on
// another thread as soon as the control has its size, so that it runs while the cover builds its
// other controls, loads its fonts and paints them: drawing the SVG in the paint took about a tenth
// of the program's start and a third of the switch back to the cover after a lesson.

#include "shell/svgimage.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <future>

class CoverPicture : public QWidget {
public:
    CoverPicture(const QString &file, QWidget *parent);
    ~CoverPicture() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSize pixel_size() const;
    void start_drawing();

    QString file_;
    QImage image_;                // the picture drawn, in device pixels
    std::future<QImage> drawing_; // the drawing under way, of drawing_size_
    QSize drawing_size_;
};
