#pragma once
// Keeps frames one refresh period apart when the present does not wait for
// the display itself (no vsync under Xvfb or some software renderers). It
// measures instead of trusting the vsync flag: a present that already took a
// period is left alone, a faster one is held back to the next tick.

#include <chrono>

namespace corvane {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period);

    // Called after each present or skipped frame, at `now`; returns the time
    // to sleep until (now itself when no wait is due).
    Clock::time_point NextWake(Clock::time_point now);

    Clock::duration Period() const { return period_; }

    // The refresh period for a rate in Hz; 60 Hz when the rate is unknown.
    static Clock::duration PeriodForRate(int hertz);

private:
    Clock::duration period_;
    Clock::duration slack_; // scheduling jitter of a present that did wait
    Clock::time_point last_{};
    bool started_ = false;
};

} // namespace corvane
