/*
 * Builds a timestamped line in RunLogLine and, when the log is on, has Step send it to stderr in a
 * single write.
 */
#include "platform/RunLog.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace corvane {

std::string RunLogLine(double milliseconds, std::string_view what)
{
    // to_chars never reads the locale, unlike printf's %f.
    std::array<char, 64> number{};
    const auto written =
        std::to_chars(number.data(), number.data() + number.size(), milliseconds, std::chars_format::fixed, 3);
    std::string line = "corvane: [";
    // Appended only up to written.ptr, since to_chars adds no terminating zero; 1.5 reads 1.500.
    line.append(number.data(), written.ptr);
    line += " ms] ";
    line += what;
    return line;
}

void RunLog::Step(std::string_view what) const
{
    // Tested first, so a silent log reads no clock and builds no string.
    if (!on_)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const std::string line = RunLogLine(std::chrono::duration<double, std::milli>(now).count(), what) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace corvane
