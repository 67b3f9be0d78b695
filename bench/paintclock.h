#pragma once

// Tells when a top-level widget's pixels have reached the display: after its window was exposed
// or updated, the paint ran and the X server has taken the flushed image. Installed as an
// application event filter, so that the program measured needs no hook of its own.

#include <QObject>

#include <functional>

class QWidget;

// Nanoseconds of the monotonic clock, the clock a benchmark runner reads too.
qint64 monotonic_ns();
// Nanoseconds of processor time the calling thread has used: a figure's own work, apart from the
// time it waited for the processor on a busy machine.
qint64 thread_cpu_ns();

class PaintClock : public QObject {
public:
    explicit PaintClock(QObject *parent = nullptr);

    // Called with the top-level widget whose pixels just reached the display (for a window that
    // shows one screen at a time, the program's stage, the screen it shows) and the time.
    std::function<void(QWidget *window, qint64 ns)> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int paints_ = 0;
    bool inside_ = false;
};

// Waits until the X server has handled every request sent so far, the image flushes included.
void wait_for_display_server();
