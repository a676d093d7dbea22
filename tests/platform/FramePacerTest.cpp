#include "platform/FramePacer.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FramePacer, UnknownRateMeansSixtyHertz)
{
    EXPECT_EQ(FramePacer::PeriodForRate(0), FramePacer::PeriodForRate(60));
    EXPECT_NEAR(Milliseconds(FramePacer::PeriodForRate(60)), 16.667, 0.01);
    EXPECT_NEAR(Milliseconds(FramePacer::PeriodForRate(75)), 13.333, 0.01);
}

TEST(FramePacer, PresentsThatDoNotWaitAreHeldToWholeTicks)
{
    FramePacer pacer(16ms);
    Clock::time_point now{};
    Clock::time_point wake = pacer.NextWake(now);
    EXPECT_EQ(wake, now); // nothing to pace against yet
    for (int frame = 1; frame <= 10; ++frame) {
        now = wake + 3ms; // a present that returned at once, after 3 ms of drawing
        const Clock::time_point next = pacer.NextWake(now);
        EXPECT_EQ(next - wake, 16ms) << frame;
        wake = next;
    }
}

TEST(FramePacer, PresentsThatWaitForTheDisplayAreNotDelayed)
{
    FramePacer pacer(16ms);
    Clock::time_point now{};
    pacer.NextWake(now);
    // vsync honoured: each present returns about one period after the last,
    // a little early or late.
    for (const auto jitter : {0us, -500us, 700us, -1000us, 0us}) {
        now += 16ms + jitter;
        EXPECT_EQ(pacer.NextWake(now), now);
    }
}

TEST(FramePacer, ALateFrameRestartsThePaceFromItself)
{
    FramePacer pacer(16ms);
    Clock::time_point now{};
    pacer.NextWake(now);
    now += 50ms; // a slow frame
    EXPECT_EQ(pacer.NextWake(now), now);
    now += 1ms; // then quick ones again
    EXPECT_EQ(pacer.NextWake(now), now - 1ms + 16ms);
}

} // namespace
} // namespace corvane
