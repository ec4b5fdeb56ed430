#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace platform {

// A repeating timer switched by its enabled state. Enabling a timer that is already enabled
// keeps its rhythm; enabling a disabled one starts a fresh interval; disabling stops the ticks.
class Timer : public QObject {
public:
    using TickHandler = std::function<void(QObject* sender)>;

    Timer(int intervalMs, QObject* parent);

    void setTickHandler(TickHandler handler) { onTick_ = std::move(handler); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int interval() const { return clock_.interval(); }

    // The seam for tests, so that none depends on how fast the machine is. From the first of
    // these calls on, the timer runs on a clock of the test's alone, the real one stopped for
    // good: `time` passes, with a tick for each interval that runs out meanwhile; or the rest of
    // the current interval passes (one tick where the timer is enabled).
    void useTestClock();
    void advance(std::chrono::milliseconds time);
    void elapseInterval();

private:
    void tick();

    QTimer clock_;
    TickHandler onTick_;
    bool enabled_ = false;
    bool testClock_ = false;
    std::chrono::milliseconds intoInterval_{0}; // on the test's clock
};

} // namespace platform
