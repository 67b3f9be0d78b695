#pragma once

// The cover's picture: its SVG drawn on the screen's colour into an image of the control's size
// (opaque, so that a paint copies it). The drawing starts on the background thread as soon as the
// control is given its size, so that it runs while the cover builds and lays out its other
// controls, loads its fonts and paints them: drawing the SVG in the paint took about a tenth of the
// program's start and a third of the switch back to the cover after a lesson. Once shown, the
// drawing is kept packed (keptpicture.h), and the next cover of the same size unpacks it instead.

#include "shell/svgimage.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <future>

class CoverPicture : public QWidget {
public:
    CoverPicture(const QString &file, QWidget *parent);
    ~CoverPicture() override;

    // Starts drawing at the control's size. A hidden control has its size at once, but receives
    // its resize event only when it is shown, which is late for a screen about to open.
    void start_drawing();
    // The size in device pixels the picture is drawn at, or being drawn at; empty before.
    QSize drawing_size() const { return drawing_size_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSize pixel_size() const;
    // The colour around the drawing: the one the control's parent fills its background with.
    QColor background() const;
    // Keeps the picture shown for the next cover.
    void keep_drawing();

    QString file_;
    QImage image_; // the picture drawn, in device pixels
    QColor image_background_;
    std::future<QImage> drawing_; // the drawing under way, of drawing_size_
    QSize drawing_size_;
    QColor drawing_background_;
};
