#include "platform/controls/Timer.h"

#include "platform/desktop/Handler.h"
#include "runtime/errors.h"

namespace platform {

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent), clock_(this) {
    clock_.setInterval(intervalMs);
    clock_.setTimerType(Qt::CoarseTimer);
    connect(&clock_, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    if (!enabled) {
        clock_.stop();
        enabled_ = false;
        return;
    }
    if (!testClock_) {
        clock_.start();
        if (!clock_.isActive())
            throw runtime::Error("Not enough timers available");
    }
    enabled_ = true;
    intoInterval_ = {};
}

void Timer::tick() {
    if (onTick_)
        runHandler([this] { onTick_(this); });
}

void Timer::useTestClock() {
    testClock_ = true;
    clock_.stop();
}

void Timer::advance(std::chrono::milliseconds time) {
    useTestClock();
    const std::chrono::milliseconds interval(clock_.interval());
    // A tick may switch the timer off, or off and on again, which starts a fresh interval.
    while (enabled_ && interval.count() > 0 && intoInterval_ + time >= interval) {
        time -= interval - intoInterval_;
        intoInterval_ = {};
        tick();
    }
    if (enabled_)
        intoInterval_ += time;
}

void Timer::elapseInterval() {
    advance(std::chrono::milliseconds(clock_.interval()) - intoInterval_);
}

} // namespace platform
