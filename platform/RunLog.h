#pragma once
// The lines of --verbose on stderr: the display path chosen and the steps of
// the start, each with the monotonic clock's time in milliseconds, so a
// script can subtract one step's time from another's.

#include <string_view>

namespace corvane {

class RunLog {
public:
    RunLog() = default;
    explicit RunLog(bool on) : on_(on) {}
    bool On() const { return on_; }

    // "corvane: [12345.678 ms] what"; nothing when off.
    void Step(std::string_view what) const;

private:
    bool on_ = false;
};

// True when argv holds --verbose; the flag is taken out of argv so that the
// dialog's toolkit does not see it.
bool TakeVerboseFlag(int& argc, char** argv);

} // namespace corvane
