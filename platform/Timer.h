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

private:
    QTimer timer_;
    TickHandler onTick_;
};

} // namespace platform
