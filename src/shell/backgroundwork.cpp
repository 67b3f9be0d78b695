#include "backgroundwork.h"

#include <QCoreApplication>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

namespace {

int current_core() {
#ifdef __linux__
    return sched_getcpu();
#else
    return -1;
#endif
}

// Moves the calling thread to another core than this one, where the scheduler would otherwise
// often leave a new thread beside the one that made it while the other core idles: the cover's
// picture and captions then took turns with the main thread, and the window came up 8 ms later.
// The thread is not tied there: the scheduler may move it on as it sees fit.
void move_off_core(int core) {
#ifdef __linux__
    cpu_set_t allowed;
    if (core < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        CPU_COUNT(&allowed) < 2 || !CPU_ISSET(core, &allowed))
        return;
    cpu_set_t others = allowed;
    CPU_CLR(core, &others);
    if (sched_setaffinity(0, sizeof others, &others) == 0)
        sched_setaffinity(0, sizeof allowed, &allowed);
#else
    Q_UNUSED(core);
#endif
}

// Lowers the calling thread's priority a little (five steps of niceness), so that the main thread
// and the display server, which the main thread waits for while it makes a window, go first when
// they share a core with it: side by side, the start-up went from 1.08 to 1.03 times the bare
// window's. Threads may always lower their own priority.
void give_way() {
#ifdef __linux__
    // A thread starts at the niceness of the one that made it.
    const int made_at = getpriority(PRIO_PROCESS, gettid());
    setpriority(PRIO_PROCESS, gettid(), std::min(made_at + 5, 19));
#endif
}

// The thread starts with work and ends once it has none: what it leaves behind (Qt's fonts and
// glyphs for that thread, its heap's free pages) goes with it, and its heap is the next one's.
class BackgroundThread {
public:
    ~BackgroundThread() { stop(); }

    void add(std::function<void()> work) {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        if (!running_) {
            // The thread before has let go of the lock for good, or there was none.
            if (thread_.joinable())
                thread_.join();
            stopping_ = false;
            running_ = true;
            thread_ = std::thread([this, beside = current_core()] {
                move_off_core(beside);
                give_way();
                run();
            });
        }
    }

    // Finishes the work under way, drops the rest and ends the thread.
    void stop() {
        std::deque<std::function<void()>> dropped;
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            dropped.swap(queue_);
        }
        if (thread_.joinable())
            thread_.join();
    }

private:
    void run() {
        for (;;) {
            std::function<void()> work;
            {
                const std::lock_guard lock(mutex_);
                if (stopping_ || queue_.empty()) {
                    running_ = false;
                    return;
                }
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
        }
    }

    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

BackgroundThread &background_thread() {
    static BackgroundThread thread;
    return thread;
}

// Work that draws with Qt ends before the application does.
void stop_background_thread() {
    background_thread().stop();
}

} // namespace

void run_in_background(std::function<void()> work) {
    qRemovePostRoutine(stop_background_thread);
    qAddPostRoutine(stop_background_thread);
    background_thread().add(std::move(work));
}
