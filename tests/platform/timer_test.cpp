#include "platform/Timer.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <gtest/gtest.h>

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        timer.setTickHandler([this](QObject* sender) {
            EXPECT_EQ(sender, &timer);
            ++ticks;
        });
    }

    // The clock inside, whose identity shows whether the rhythm was kept.
    QTimer* rhythm() { return timer.findChild<QTimer*>(); }
    void tick() { timer.elapseInterval(); }

    QObject owner;
    platform::Timer timer{1000, &owner};
    int ticks = 0;
};

TEST_F(TimerTest, IsOffUntilEnabledAndTicksOncePerInterval) {
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000);
    timer.setEnabled(true);
    EXPECT_TRUE(timer.enabled());
    tick();
    tick();
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, EnablingAnEnabledTimerKeepsItsRhythm) {
    timer.setEnabled(true);
    const int rhythmBefore = rhythm()->timerId();
    timer.setEnabled(true);
    EXPECT_EQ(rhythm()->timerId(), rhythmBefore);
    EXPECT_EQ(timer.intervalsBegun(), 1);
}

TEST_F(TimerTest, EnablingADisabledTimerStartsAFreshInterval) {
    timer.setEnabled(true);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(rhythm()->timerId(), -1);
    timer.setEnabled(true);
    EXPECT_TRUE(timer.enabled());
    EXPECT_GE(rhythm()->remainingTime(), 900); // a whole interval lies ahead
    EXPECT_EQ(timer.intervalsBegun(), 2);
}

TEST_F(TimerTest, DisablingStopsTheTicks) {
    timer.setEnabled(true);
    const int running = rhythm()->timerId();
    timer.setEnabled(false);
    QTimerEvent stale(running);
    QCoreApplication::sendEvent(rhythm(), &stale);
    EXPECT_EQ(ticks, 0);
}

} // namespace
