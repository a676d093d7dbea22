#pragma once
// Command-line options of corvane-sim.

#include "game/GameData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::sim {

struct SimOptions {
    std::uint32_t Seed = 0;
    int Matches = 1;
    int16 Players = 4;
    bool Partnerships = false;
    bool Slow = false;
    std::uint32_t MsPerFrame = 16;
    bool Sort = false;
    std::string TraceFile; // empty: no trace
};

enum class ParseStatus { Ok, Help, Bad };

struct ParseResult {
    ParseStatus Status = ParseStatus::Ok;
    std::string Error; // what was wrong, for Bad
};

ParseResult ParseSimOptions(int argc, const char* const* argv, SimOptions& out);

inline constexpr std::string_view UsageText =
    "usage: corvane-sim --seed N [--matches M] [--players 3|4] [--partnerships] [--slow]\n"
    "                   [--ms-per-frame F] [--sort] [--trace FILE]\n"
    "  --seed N          seed of the random source (0..4294967295), required\n"
    "  --matches M       matches to play, 1 or more (default 1)\n"
    "  --players 3|4     number of players (default 4)\n"
    "  --partnerships    seats 0 and 2 against 1 and 3 (4 players only)\n"
    "  --slow            slow animation: every journey takes twice the frames\n"
    "  --ms-per-frame F  milliseconds the clock advances per frame, 1 or more (default 16)\n"
    "  --sort            press R at the human's first turn of every hand\n"
    "  --trace FILE      write one JSON object per line for every event\n";

} // namespace corvane::sim
