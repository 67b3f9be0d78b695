#include "qtnavigator.h"

#include "afterpaint.h"
#include "captionsahead.h"
#include "controls.h"
#include "glyphwarmup.h"
#include "layout.h"
#include "prepared.h"
#include "stage.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPixmapCache>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// A closed screen leaves behind the pictures the style cached for its controls (the reading
// drill's ninety keys alone hold megabytes) and the heap pages it freed. Both go back once it is
// gone, so that the program holds about what the screens on the display need.
void release_closed_screen_memory() {
    QPixmapCache::clear();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

QtNavigator::QtNavigator() = default;

QtNavigator::~QtNavigator() = default;

void QtNavigator::register_screen(ScreenId id, Factory factory) {
    factories_[id] = std::move(factory);
}

void QtNavigator::register_preparation(ScreenId id, std::function<std::vector<IdleStep>()> steps) {
    preparations_[id] = std::move(steps);
}

void QtNavigator::prepare(ScreenId id, QObject *owner) {
    const auto found = preparations_.find(id);
    if (found == preparations_.end() || prepared_.count(id) != 0 || preparing_[id])
        return;
    preparing_[id] =
        run_in_idle_steps(owner, found->second(), [this, id] { prepared_.insert(id); });
}

void QtNavigator::register_lesson_text_preparation(
    ScreenId id, std::function<std::vector<IdleStep>(const QString &)> steps) {
    text_preparations_[id] = std::move(steps);
}

void QtNavigator::prepare_lesson_text(ScreenId id, const QString &text, QObject *owner) {
    // The same text for the same screen, under way or done: nothing to start again.
    if (id == text_prepared_for_ && text == text_prepared_ && (preparing_text_ || text_done_))
        return;
    delete preparing_text_.data();
    text_prepared_for_ = id;
    text_prepared_ = text;
    text_done_ = false;
    const auto found = text_preparations_.find(id);
    if (found != text_preparations_.end())
        preparing_text_ =
            run_in_idle_steps(owner, found->second(text), [this] { text_done_ = true; });
}

QWidget *QtNavigator::create(ScreenId id) {
    const auto found = factories_.find(id);
    if (found == factories_.end() || context_ == nullptr) {
        std::fprintf(stderr, "No screen is registered as %s.\n", qPrintable(screen_name(id)));
        return nullptr;
    }
    QWidget *screen = found->second(*context_);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(screen, &QObject::destroyed,
                     [] { QTimer::singleShot(0, release_closed_screen_memory); });
    return screen;
}

void QtNavigator::open(ScreenId id) {
    QWidget *screen = create(id);
    if (!screen)
        return;
    if (!fills_display(screen)) {
        screen->show();
        return;
    }
    if (!stage_) {
        // Nothing is loaded yet for the program's first screen: its captions are drawn on a
        // second thread while its window is being made.
        draw_captions_ahead(captioned_controls(screen));
        stage_ = std::make_unique<Stage>();
    }
    stage_->show_screen(screen);
    // Its buttons have taken the captions drawn for them beforehand, its controls hold the fonts
    // warmed for them and it has taken the images made for it; the rest wait for no one. What was
    // prepared for it has been used: the next time it opens, it is prepared anew.
    after_first_paint(screen, [this, id] {
        clear_button_images();
        forget_captions_ahead();
        release_warmed_fonts();
        release_prepared();
        prepared_.erase(id);
        text_done_ = false;
    });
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
