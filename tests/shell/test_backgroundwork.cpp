#include "shell/backgroundwork.h"

#include <QCoreApplication>
#include <QTest>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Work for beside the main thread runs in turn, in the order queued, on one thread of its own.
class TestBackgroundWork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void work_runs_in_turn_on_one_thread();
    void work_gives_way_to_the_main_thread();
};

void TestBackgroundWork::work_runs_in_turn_on_one_thread() {
    std::atomic<int> running = 0;
    std::atomic<int> most_at_once = 0;
    std::vector<std::future<std::pair<int, std::thread::id>>> results;
    for (int piece = 0; piece < 20; ++piece)
        results.push_back(in_background([piece, &running, &most_at_once] {
            most_at_once = std::max(most_at_once.load(), ++running);
            // Long enough for the next piece to start, were the pieces run side by side.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --running;
            return std::pair(piece, std::this_thread::get_id());
        }));
    std::vector<int> finished;
    std::thread::id worker;
    for (auto &result : results) {
        const auto [piece, thread] = result.get();
        finished.push_back(piece);
        QVERIFY(thread != std::this_thread::get_id());
        if (worker == std::thread::id())
            worker = thread;
        QCOMPARE(thread, worker);
    }
    QCOMPARE(most_at_once.load(), 1);
    std::vector<int> in_order(20);
    for (int piece = 0; piece < 20; ++piece)
        in_order[piece] = piece;
    QCOMPARE(finished, in_order);
}

void TestBackgroundWork::work_gives_way_to_the_main_thread() {
#ifdef __linux__
    const int main_niceness = getpriority(PRIO_PROCESS, gettid());
    const int niceness = in_background([] { return getpriority(PRIO_PROCESS, gettid()); }).get();
    // Unless the main thread is as nice as can be already.
    QVERIFY2(
        niceness > main_niceness || niceness == 19,
        qPrintable(
            QStringLiteral("%1 against the main thread's %2").arg(niceness).arg(main_niceness)));
#else
    QSKIP("Thread priorities are set on Linux only.");
#endif
}

QTEST_GUILESS_MAIN(TestBackgroundWork)
#include "test_backgroundwork.moc"
