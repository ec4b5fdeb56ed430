#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

// A repeating timer switched by its enabled state. Enabling a timer that is already enabled
// keeps its rhythm; enabling a disabled one starts a fresh interval; disabling stops the ticks.
class Timer : public QObject {
public:
    using TickHandler = std::function<void(QObject* sender)>;

    Timer(int intervalMs, QObject* parent);

    void setTickHandler(TickHandler handler) { onTick_ = std::move(handler); }
    bool enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);
    int interval() const { return timer_.interval(); }

    // The seam for tests, so that none waits for the clock or reaches inside: the interval
    // runs out now, as it does on the clock (one tick if the timer is enabled), and how many
    // fresh intervals have begun (kept when an enabled timer is enabled again).
    void elapseInterval();
    int intervalsBegun() const { return intervalsBegun_; }

private:
    QTimer timer_;
    TickHandler onTick_;
    int intervalsBegun_ = 0;
};

} // namespace platform
