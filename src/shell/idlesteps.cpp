#include "idlesteps.h"

#include <QTimer>

namespace {

// A zero-time timer fires once in each turn of the event loop, after the events already waiting.
class StepRunner : public QTimer {
public:
    StepRunner(QObject *owner, std::vector<IdleStep> steps, std::function<void()> done)
        : QTimer(owner), steps_(std::move(steps)), done_(std::move(done)) {
        setInterval(0);
        connect(this, &QTimer::timeout, this, &StepRunner::run_next);
        start();
    }

private:
    void run_next() {
        if (next_ < steps_.size()) {
            steps_[next_++]();
            return;
        }
        stop();
        if (done_)
            done_();
        deleteLater();
    }

    std::vector<IdleStep> steps_;
    std::function<void()> done_;
    std::size_t next_ = 0;
};

} // namespace

QObject *run_in_idle_steps(QObject *owner, std::vector<IdleStep> steps,
                           std::function<void()> done) {
    return new StepRunner(owner, std::move(steps), std::move(done));
}
