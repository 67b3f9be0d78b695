#include "paintclock.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

qint64 monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void wait_for_display_server() {
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return; // not on xcb: the paint's return is the best there is
    xcb_connection_t *connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

PaintClock::PaintClock(QObject *parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

namespace {

// The top-level widget that a window or widget receiving an expose or update request stands for.
QWidget *top_level_of(QObject *watched) {
    if (watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        return widget->isWindow() ? widget : nullptr;
    }
    if (!watched->isWindowType())
        return nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == watched)
            return widget;
    }
    return nullptr;
}

// The screen a window shows: the page shown of a full-screen window that shows one screen at a
// time (the program's stage), or else the window itself.
QWidget *screen_shown_in(QWidget *window) {
    if (auto *stage = qobject_cast<QStackedWidget *>(window); stage && stage->currentWidget())
        return stage->currentWidget();
    return window;
}

} // namespace

bool PaintClock::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Paint) {
        ++paints_;
        return false;
    }
    if (inside_ || (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
        return false;
    QWidget *top_level = top_level_of(watched);
    if (!top_level)
        return false;
    // Hand the event on here rather than after the filter, so that the time is taken once the
    // paint and the flush that follow it have run. Sent rather than given to event() straight,
    // so that the watched object's own event filters (a screen waiting for its first paint)
    // still see it.
    inside_ = true;
    const int paints_before = paints_;
    QCoreApplication::sendEvent(watched, event);
    inside_ = false;
    QWidget *window = screen_shown_in(top_level);
    if (paints_ != paints_before && window->isVisible()) {
        wait_for_display_server();
        // A copy, since the callback may replace itself while it runs.
        if (const auto callback = painted)
            callback(window, monotonic_ns());
    }
    return true;
}
