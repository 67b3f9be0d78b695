#include "stage.h"

#include "afterpaint.h"
#include "layout.h"

#include <QCloseEvent>
#include <QTimer>

#include <utility>

Stage::Stage() {
    setObjectName(QStringLiteral("stage"));
    setGeometry(display_geometry());
    setWindowState(Qt::WindowFullScreen);
    connect(this, &QStackedWidget::currentChanged, this, [this] { follow_current_screen(); });
}

void Stage::show_screen(QWidget *screen) {
    // A screen that opens another before it has been painted itself lets the closed ones go now.
    destroy_closed_screens();
    screen->installEventFilter(this);
    setCurrentIndex(addWidget(screen));
    if (!isVisible())
        show();
    opening_ = screen;
    after_first_paint(screen, [this, screen] {
        // Unless a newer screen has been shown since.
        if (opening_ != screen)
            return;
        opening_ = nullptr;
        destroy_closed_screens();
    });
}

void Stage::destroy_closed_screens() {
    // Taken out first: destroying a screen may close another.
    const QList<QPointer<QObject>> closed = std::exchange(closed_, {});
    for (const QPointer<QObject> &screen : closed)
        delete screen.data();
}

bool Stage::eventFilter(QObject *watched, QEvent *event) {
    if (watched == currentWidget() && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(currentWidget()->windowTitle());
    // A screen that closes itself leaves the stage empty unless it opened the next one first;
    // that is only known once the close has run.
    else if (event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] { close_when_empty(); });
    // A screen closed (and so to be deleted) while the next one waits for its first paint.
    else if (event->type() == QEvent::DeferredDelete && opening_) {
        if (watched != opening_) {
            closed_.append(watched);
            return true;
        }
        // The screen waited for closes unpainted: the ones closed meanwhile wait for no paint.
        destroy_closed_screens();
    }
    return QStackedWidget::eventFilter(watched, event);
}

void Stage::follow_current_screen() {
    if (QWidget *screen = currentWidget())
        setWindowTitle(screen->windowTitle());
}

void Stage::close_when_empty() {
    for (int i = 0; i < count(); ++i)
        if (widget(i)->isVisibleTo(this))
            return;
    close();
}

void Stage::closeEvent(QCloseEvent *event) {
    // The window's close button or the desktop's close key close the screen shown, as they did
    // when it was a window of its own.
    QWidget *screen = currentWidget();
    if (screen && screen->isVisibleTo(this) && !screen->close()) {
        event->ignore();
        return;
    }
    QStackedWidget::closeEvent(event);
}
