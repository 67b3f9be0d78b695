#pragma once

// A large image's memory is supplied page by page by the kernel as it is first filled: a
// full-size image costs a screen's opening a few milliseconds. An image that a screen needs at
// its opening is therefore made while the pupil looks at the screen before, kept here under a
// name, and taken by the screen as it opens.

#include <QImage>
#include <QString>

// Keeps the image under the name, in place of any kept before.
void keep_prepared_image(const QString &name, QImage image);
// The image kept under the name, which is then no longer kept; a null image when there is none.
QImage take_prepared_image(const QString &name);
// Lets the images not taken go, once the screen they were made for has opened, or another one.
void release_prepared_images();
