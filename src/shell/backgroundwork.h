#pragma once

// Work done beside the main thread while a screen is being made (the cover's picture, the first
// screen's captions) runs in turn on one thread, started when there is work and ended when there
// is none. One thread rather than one for each piece of work: one heap arena that stays after the
// work (a thread of its own for the captions left half a megabyte behind), and at most one thread
// beside the main one competing with the display server for the second core.

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

// Queues the work behind any queued before it. Work not started when the application ends is
// dropped.
void run_in_background(std::function<void()> work);

// As run_in_background, with the work's result in the future (a broken promise if it was dropped).
template <typename Work> std::future<std::invoke_result_t<Work>> in_background(Work work) {
    using Result = std::invoke_result_t<Work>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    run_in_background([task] { (*task)(); });
    return result;
}
