// The baseline program of the benchmark. One mode a run:
//   start         prints "painted <ns>" once the window is on the display, then ends
//   idle          prints "ready" once the window is on the display and stays (memory)
//   switch N      opens a new window in place of the old one N times, printing each switch

#include "baselinewindow.h"
#include "paintclock.h"

#include <QApplication>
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

// Replaces the shown window with a new one, count times, each from the call to its paint.
void switch_windows(PaintClock &clock, QWidget *shown, int count) {
    if (count == 0) {
        std::_Exit(0);
    }
    const qint64 cpu_start = thread_cpu_ns();
    const qint64 start = monotonic_ns();
    auto *next = new BaselineWindow;
    next->setAttribute(Qt::WA_DeleteOnClose);
    clock.painted = [&clock, next, start, cpu_start, count](QWidget *window, qint64 ns) {
        if (window != next)
            return;
        print_ms("switch", ns - start, thread_cpu_ns() - cpu_start);
        clock.painted = nullptr;
        QTimer::singleShot(50, [&clock, next, count] { switch_windows(clock, next, count - 1); });
    };
    next->show();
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
        } else if (mode == QStringLiteral("switch")) {
            const int count = arguments.value(2).toInt();
            QTimer::singleShot(100,
                               [&clock, window, count] { switch_windows(clock, window, count); });
        }
    };
    window->show();
    return application.exec();
}
