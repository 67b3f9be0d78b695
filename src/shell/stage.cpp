#include "stage.h"

#include "layout.h"

#include <QCloseEvent>
#include <QTimer>

Stage::Stage() {
    setObjectName(QStringLiteral("stage"));
    setGeometry(display_geometry());
    setWindowState(Qt::WindowFullScreen);
    connect(this, &QStackedWidget::currentChanged, this, [this] { follow_current_screen(); });
}

void Stage::show_screen(QWidget *screen) {
    screen->installEventFilter(this);
    setCurrentIndex(addWidget(screen));
    if (!isVisible())
        show();
}

bool Stage::eventFilter(QObject *watched, QEvent *event) {
    if (watched == currentWidget() && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(currentWidget()->windowTitle());
    // A screen that closes itself leaves the stage empty unless it opened the next one first;
    // that is only known once the close has run.
    else if (event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] { close_when_empty(); });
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
