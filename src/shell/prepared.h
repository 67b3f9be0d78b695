#pragma once

// What a screen needs at its opening and can have made beforehand, while the pupil looks at the
// screen before: kept here under a name and taken by the screen as it opens. A large image's
// memory is supplied page by page by the kernel as it is first filled, a full-size image costing
// an opening milliseconds; a panel of dozens of controls takes as long to make.

#include <QImage>
#include <QString>

class QWidget;

// Keeps the image under the name, in place of any kept before.
void keep_prepared_image(const QString &name, QImage image);
// The image kept under the name, which is then no longer kept; a null image when there is none.
QImage take_prepared_image(const QString &name);

// Keeps the widget, which has no parent, under the name, in place of (and deleting) any kept
// before.
void keep_prepared_widget(const QString &name, QWidget *widget);
// The widget kept under the name, which is then the caller's; nullptr when there is none.
QWidget *take_prepared_widget(const QString &name);

// Lets what was not taken go (the widgets deleted), once the screen it was made for has opened,
// or another one.
void release_prepared();
