#include "backgroundwork.h"

#include <QCoreApplication>

#include <deque>
#include <mutex>
#include <thread>

namespace {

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
            thread_ = std::thread([this] { run(); });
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
