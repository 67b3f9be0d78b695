// The baseline program of the benchmark. One mode a run:
//   start         prints "painted <ns>" once the window is on the display, then ends
//   idle          prints "ready" once the window is on the display and stays (memory)
//   switch N      shows a new window's contents in place of the old ones in the one full-screen
//                 window N times, as the program's stage does, printing each switch

#include "baselinewindow.h"
#include "paintclock.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// A figure's line: its name, then milliseconds from its event to the pixels and of the processor
// time the thread spent meanwhile.
void print_ms(const char *figure, qint64 wall_ns, qint64 cpu_ns) {
    std::printf("%s\t%.3f\t%.3f\n", figure, static_cast<double>(wall_ns) / 1e6,
                static_cast<double>(cpu_ns) / 1e6);
    std::fflush(stdout);
}

// Replaces the shown page of the stage with a new one, count times, each from the call to its
// paint.
void switch_pages(PaintClock &clock, QStackedWidget *stage, QWidget *shown, int count) {
    if (count == 0) {
        std::_Exit(0);
    }
    const qint64 cpu_start = thread_cpu_ns();
    const qint64 start = monotonic_ns();
    auto *next = new BaselineWindow;
    next->setAttribute(Qt::WA_DeleteOnClose);
    clock.painted = [&clock, stage, next, start, cpu_start, count](QWidget *window, qint64 ns) {
        if (window != next)
            return;
        print_ms("switch", ns - start, thread_cpu_ns() - cpu_start);
        clock.painted = nullptr;
        QTimer::singleShot(
            50, [&clock, stage, next, count] { switch_pages(clock, stage, next, count - 1); });
    };
    stage->setCurrentIndex(stage->addWidget(next));
    shown->close();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString mode = arguments.value(1, QStringLiteral("start"));

    PaintClock clock;
    auto *window = new BaselineWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);

    clock.painted = [&](QWidget *, qint64 ns) {
        clock.painted = nullptr;
        if (mode == QStringLiteral("start")) {
            std::printf("painted %lld\n", static_cast<long long>(ns));
            std::fflush(stdout);
            std::_Exit(0);
        }
        if (mode == QStringLiteral("idle")) {
            // A moment for whatever the first paint left to do, as the program gets.
            QTimer::singleShot(300, [] {
                std::printf("ready\n");
                std::fflush(stdout);
            });
        }
    };
    if (mode == QStringLiteral("switch")) {
        // The full-screen window that every page is shown in, as in the program.
        auto *stage = new QStackedWidget;
        stage->setGeometry(window->geometry());
        stage->setWindowState(Qt::WindowFullScreen);
        stage->addWidget(window);
        const int count = arguments.value(2).toInt();
        clock.painted = [&clock, stage, window, count](QWidget *, qint64) {
            clock.painted = nullptr;
            QTimer::singleShot(
                100, [&clock, stage, window, count] { switch_pages(clock, stage, window, count); });
        };
        stage->show();
    } else {
        window->show();
    }
    return application.exec();
}
