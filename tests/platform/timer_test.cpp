#include "platform/controls/Timer.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        timer.setTickHandler([this](QObject* sender) {
            EXPECT_EQ(sender, &timer);
            ++ticks;
        });
        timer.useTestClock();
    }

    QObject owner;
    platform::Timer timer{1000, &owner};
    int ticks = 0;
};

TEST_F(TimerTest, IsOffUntilEnabledAndTicksOncePerInterval) {
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000);
    timer.advance(milliseconds(5000));
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(true);
    EXPECT_TRUE(timer.enabled());
    timer.advance(milliseconds(999));
    EXPECT_EQ(ticks, 0);
    timer.advance(milliseconds(1));
    EXPECT_EQ(ticks, 1);
    timer.advance(milliseconds(2500));
    EXPECT_EQ(ticks, 3);
    timer.elapseInterval(); // the 500 ms left of the fourth interval
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, EnablingAnEnabledTimerKeepsItsRhythm) {
    timer.setEnabled(true);
    timer.advance(milliseconds(600));
    timer.setEnabled(true);
    timer.advance(milliseconds(400));
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, EnablingADisabledTimerStartsAFreshInterval) {
    timer.setEnabled(true);
    timer.advance(milliseconds(600));
    timer.setEnabled(false);
    EXPECT_FALSE(timer.enabled());
    timer.advance(milliseconds(1000));
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(true);
    timer.advance(milliseconds(400));
    EXPECT_EQ(ticks, 0); // a whole interval lies ahead, not what was left of the old one
    timer.advance(milliseconds(600));
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, ATickThatSwitchesTheTimerOffIsTheLast) {
    timer.setTickHandler([this](QObject*) {
        ++ticks;
        timer.setEnabled(false);
    });
    timer.setEnabled(true);
    timer.advance(milliseconds(10000));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.enabled());
}

// The real clock ticks by itself until a test takes the time over: then it is still.
TEST(TimerClock, TheRealClockStopsWhenATestTakesTheTimeOver) {
    QObject owner;
    platform::Timer timer(0, &owner); // due at every turn of the event loop
    int ticks = 0;
    timer.setTickHandler([&](QObject*) { ++ticks; });
    timer.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, support::patienceMs));

    timer.useTestClock();
    ticks = 0;
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(timer.enabled());
}

} // namespace
