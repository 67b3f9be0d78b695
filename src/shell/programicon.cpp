#include "programicon.h"

#include <QPixmap>

QIcon program_icon(const QString &file) {
    const QIcon scalable(file);
    QIcon drawn;
    // The sizes the X11 platform asks of an icon that names none of its own.
    for (const int side : {16, 32, 64, 128})
        drawn.addPixmap(scalable.pixmap(QSize(side, side)));
    return drawn;
}
