#include "programicon.h"

#include "afterpaint.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

QIcon program_icon(const QString &file) {
    const QIcon scalable(file);
    QIcon drawn;
    // The sizes the X11 platform asks of an icon that names none of its own.
    for (const int side : {16, 32, 64, 128})
        drawn.addPixmap(scalable.pixmap(QSize(side, side)));
    return drawn;
}

void set_program_icon_after_first_paint(const QString &file) {
    const auto set_icon = [file] { QApplication::setWindowIcon(program_icon(file)); };
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            after_first_paint(window, set_icon);
            return;
        }
    }
    set_icon();
}
