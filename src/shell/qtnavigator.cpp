#include "qtnavigator.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>

#include <cstdio>
#include <cstdlib>

void QtNavigator::register_screen(ScreenId id, Factory factory) {
    factories_[id] = std::move(factory);
}

QWidget *QtNavigator::create(ScreenId id) {
    const auto found = factories_.find(id);
    if (found == factories_.end() || context_ == nullptr) {
        std::fprintf(stderr, "No screen is registered as %s.\n", qPrintable(screen_name(id)));
        return nullptr;
    }
    QWidget *screen = found->second(*context_);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
}

void QtNavigator::open(ScreenId id) {
    if (QWidget *screen = create(id))
        screen->show();
}

void QtNavigator::open_waiting(ScreenId id) {
    QWidget *screen = create(id);
    if (!screen)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(screen)) {
        dialog->exec();
        return;
    }
    screen->setWindowModality(Qt::ApplicationModal);
    screen->show();
    QEventLoop loop;
    QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtNavigator::end_program() {
    // Every file is written whole the moment it changes and the per-user store is synced at
    // once, so nothing is left to save: leave without running any screen's close handling.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}
