#include "afterpaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches for the first paint that shows the widget: the first expose of its window, or, for a
// widget shown inside a window already on the display (a screen on the stage), the window's next
// update. The native window exists only once the widget is about to be shown.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget *widget, std::function<void()> work)
        : QObject(widget), widget_(widget), work_(std::move(work)) {
        widget->installEventFilter(this);
        // Shown already, but perhaps not yet painted.
        if (widget->isVisible())
            watch_window();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == widget_) {
            if (event->type() == QEvent::Show)
                watch_window();
        } else if (widget_->isVisible() && paints(watched, event)) {
            // The event, which paints the window, is handled before the timer fires.
            QTimer::singleShot(0, widget_, std::move(work_));
            deleteLater();
            // Filters go with their object; no event reaches this one again.
            widget_->removeEventFilter(this);
            if (top_level_)
                top_level_->removeEventFilter(this);
            if (handle_)
                handle_->removeEventFilter(this);
        }
        return false;
    }

private:
    void watch_window() {
        QWidget *top_level = widget_->window();
        if (top_level != widget_ && top_level != top_level_) {
            top_level_ = top_level;
            top_level->installEventFilter(this);
        }
        if (QWindow *handle = top_level->windowHandle(); handle && handle != handle_) {
            handle_ = handle;
            handle->installEventFilter(this);
        }
    }

    // An expose paints the window; an update request paints it only while it is exposed.
    bool paints(QObject *watched, QEvent *event) const {
        if (watched != handle_ && watched != top_level_)
            return false;
        if (event->type() == QEvent::Expose)
            return true;
        return event->type() == QEvent::UpdateRequest && handle_ && handle_->isExposed();
    }

    QWidget *widget_;
    QPointer<QWidget> top_level_;
    QPointer<QWindow> handle_;
    std::function<void()> work_;
};

} // namespace

void after_first_paint(QWidget *widget, std::function<void()> work) {
    new FirstPaintWatcher(widget, std::move(work));
}
