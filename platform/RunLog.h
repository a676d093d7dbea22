#pragma once
// The lines of --verbose on stderr: the display path chosen and the steps of
// the start, each with the monotonic clock's time in milliseconds, so a
// script can subtract one step's time from another's.

#include <string>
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

// One line of the log, without its line break. The time reads the same in
// every locale (a point before three decimals), whatever the dialog's
// toolkit set the locale to.
std::string RunLogLine(double milliseconds, std::string_view what);

} // namespace corvane
