/*
 * Keeps prepared images and parentless widgets in two process-wide hashes keyed by name. Taking
 * removes the entry, so each is handed out at most once, and release_prepared empties both.
 */
#include "prepared.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

QHash<QString, QImage> &kept_images() {
    static QHash<QString, QImage> images;
    return images;
}

// QPointer makes a kept widget deleted elsewhere read back as null instead of dangling.
QHash<QString, QPointer<QWidget>> &kept_widgets() {
    static QHash<QString, QPointer<QWidget>> widgets;
    return widgets;
}

} // namespace

void keep_prepared_image(const QString &name, QImage image) {
    kept_images().insert(name, std::move(image));
}

QImage take_prepared_image(const QString &name) {
    return kept_images().take(name);
}

void keep_prepared_widget(const QString &name, QWidget *widget) {
    // Deleting a null pointer does nothing when no widget was kept under the name.
    delete take_prepared_widget(name);
    kept_widgets().insert(name, widget);
}

QWidget *take_prepared_widget(const QString &name) {
    return kept_widgets().take(name).data();
}

void release_prepared() {
    kept_images().clear();
    for (const QPointer<QWidget> &widget : std::as_const(kept_widgets()))
        delete widget.data();
    kept_widgets().clear();
}
