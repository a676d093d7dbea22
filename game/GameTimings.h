#pragma once
// Durations that are not frame counts of the layout.

#include <cstdint>

namespace corvane {

// The table rests this long after every card played, measured on the tick clock.
inline constexpr std::int32_t WaitAfterPlayMs = 1350;

} // namespace corvane
