#include "afterpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the window for its first expose, which paints it; the native window exists only once
// the widget is about to be shown.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget *window, std::function<void()> work)
        : QObject(window), window_(window), work_(std::move(work)) {
        if (window->windowHandle())
            window->windowHandle()->installEventFilter(this);
        else
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle()) {
            window_->removeEventFilter(this);
            window_->windowHandle()->installEventFilter(this);
        } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose &&
                   window_->isVisible()) {
            watched->removeEventFilter(this);
            // The expose event, which paints the window, is handled before the timer fires.
            QTimer::singleShot(0, window_, std::move(work_));
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window_;
    std::function<void()> work_;
};

} // namespace

void after_first_paint(QWidget *window, std::function<void()> work) {
    new FirstPaintWatcher(window, std::move(work));
}
