// Linked into a copy of the program (its own entry point, unchanged) for the benchmark. It does
// nothing unless FUDEMARU_BENCH names a run:
//   start           prints "painted <ns>" once the cover screen is on the display, then ends
//   reading-lesson  goes through a whole reading lesson, then prints "ready" on the score screen
//   writing-lesson  the same with a writing lesson
// It works through the screens' own controls, as a pupil would, from the application's event
// loop.

#include "cover/coverscreen.h"
#include "lessonscript.h"
#include "paintclock.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void start_bench() {
    const QByteArray run = qgetenv("FUDEMARU_BENCH");
    if (run.isEmpty())
        return;
    auto *clock = new PaintClock(QCoreApplication::instance());
    // A run that goes wrong must not keep the benchmark waiting.
    QTimer::singleShot(120000, [] {
        std::fprintf(stderr, "The benchmark run did not finish.\n");
        std::_Exit(2);
    });
    if (run == "start") {
        clock->painted = [](QWidget *, qint64 ns) {
            std::printf("painted %lld\n", static_cast<long long>(ns));
            std::fflush(stdout);
            std::_Exit(0);
        };
        return;
    }
    const bool writing = run == "writing-lesson";
    auto *script = new LessonScript(*clock, QCoreApplication::instance());
    clock->painted = [clock, script, writing](QWidget *window, qint64) {
        auto *cover = qobject_cast<CoverScreen *>(window);
        if (!cover)
            return;
        clock->painted = nullptr;
        QTimer::singleShot(100, script, [script, cover, writing] {
            script->run_lesson(cover, writing, [](ScoreScreen *) {
                std::printf("ready\n");
                std::fflush(stdout);
            });
        });
    };
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start_bench)
