#include "platform/FramePacer.h"

namespace corvane {

FramePacer::FramePacer(Clock::duration period) : period_(period), slack_(period / 8) {}

FramePacer::Clock::time_point FramePacer::NextWake(Clock::time_point now)
{
    if (!started_) {
        started_ = true;
        last_ = now;
        return now;
    }
    const Clock::time_point tick = last_ + period_;
    if (now + slack_ >= tick) {
        // The present waited for the display, or the frame was late: follow
        // the display's own phase instead of adding a wait.
        last_ = now;
        return now;
    }
    // Step on whole ticks so the pace does not drift with the frame's cost.
    last_ = tick;
    return tick;
}

FramePacer::Clock::duration FramePacer::PeriodForRate(int hertz)
{
    const int rate = hertz > 0 ? hertz : 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

} // namespace corvane
