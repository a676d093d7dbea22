#pragma once
// Replays a simulator trace with rules of its own and reports the first
// event that does not follow from the ones before it.

#include <cstdint>
#include <istream>
#include <string>

namespace corvane::test {

struct ReplayCounts {
    std::int64_t Matches = 0;
    std::int64_t Hands = 0;
    std::int64_t Tricks = 0;
    std::int64_t Plays = 0;
    std::int64_t Sorts = 0;
    std::int64_t HumanWins = 0;
};

// Empty when the whole trace is consistent, else "line N: what is wrong".
std::string ReplayTrace(std::istream& in, ReplayCounts& counts);

} // namespace corvane::test
