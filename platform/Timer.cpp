#include "platform/Timer.h"

#include "platform/Handler.h"
#include "runtime/errors.h"

#include <QCoreApplication>
#include <QTimerEvent>

namespace platform {

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent), timer_(this) {
    timer_.setObjectName(QStringLiteral("rhythm"));
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTick_)
            runHandler([this] { onTick_(this); });
    });
}

void Timer::setEnabled(bool enabled) {
    if (enabled == timer_.isActive())
        return;
    if (!enabled) {
        timer_.stop();
        return;
    }
    timer_.start();
    ++intervalsBegun_;
    if (!timer_.isActive())
        throw runtime::Error("Not enough timers available");
}

void Timer::elapseInterval() {
    if (!timer_.isActive())
        return;
    QTimerEvent event(timer_.timerId());
    QCoreApplication::sendEvent(&timer_, &event);
}

} // namespace platform
