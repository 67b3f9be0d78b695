/*
 * Keeps prepared images in one process-wide hash keyed by name; taking removes the entry, and
 * release_prepared_images empties it.
 */
#include "preparedimages.h"

#include <QHash>

namespace {

QHash<QString, QImage> &kept_images() {
    static QHash<QString, QImage> images;
    return images;
}

} // namespace

void keep_prepared_image(const QString &name, QImage image) {
    kept_images().insert(name, std::move(image));
}

QImage take_prepared_image(const QString &name) {
    return kept_images().take(name);
}

void release_prepared_images() {
    kept_images().clear();
}
