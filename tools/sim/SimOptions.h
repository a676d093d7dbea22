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
    // Skip the frames of a timed wait at once, as the game's loop sleeps
    // through them; the frames are still counted.
    bool SleepWhenQuiet = false;
    std::string TraceFile; // empty: no trace
    std::string FramesDir; // empty: nothing is drawn
    int Every = 1;         // with FramesDir: every N-th frame is saved
    std::string PakFile;   // with FramesDir; empty: res126.pak beside the tool
    double Scale = 1.0;    // with FramesDir: frames drawn at this many pixels per table unit
    // Per seat; seat 0 is the simulator's own player for the human.
    SeatLevels Levels{};
};

enum class ParseStatus { Ok, Help, Bad };

struct ParseResult {
    ParseStatus Status = ParseStatus::Ok;
    std::string Error; // what was wrong, for Bad
};

ParseResult ParseSimOptions(int argc, const char* const* argv, SimOptions& out);

inline constexpr std::string_view UsageText =
    "usage: corvane-sim --seed N [--matches M] [--players 3|4] [--partnerships] [--slow]\n"
    "                   [--ms-per-frame F] [--sort] [--sleep] [--trace FILE]\n"
    "                   [--levels L0,L1,L2[,L3]] [--frames-dir DIR [--every N] [--pak FILE] [--scale K]]\n"
    "  --seed N          seed of the random source (0..4294967295), required\n"
    "  --matches M       matches to play, 1 or more (default 1)\n"
    "  --players 3|4     number of players (default 4)\n"
    "  --partnerships    seats 0 and 2 against 1 and 3 (4 players only)\n"
    "  --slow            slow animation: every journey takes twice the frames\n"
    "  --ms-per-frame F  milliseconds the clock advances per frame, 1 or more (default 16)\n"
    "  --sort            press R at the human's first turn of every hand\n"
    "  --sleep           skip a timed wait's frames at once, as the game sleeps through them\n"
    "  --trace FILE      write one JSON object per line for every event\n"
    "  --levels L0,L1,.. how each seat chooses its cards, book or expert, one per player; L0 is\n"
    "                    the human's seat, played by the simulator (default book for all)\n"
    "  --frames-dir DIR  draw frames with the game's pictures at 12:00 PM and save them in DIR\n"
    "                    as frame-NNNNNNN-STATE.png: frames 1, 1+N, 1+2N, ... and every score\n"
    "                    sheet, each unless its picture equals the last one saved\n"
    "  --every N         with --frames-dir: the distance between saved frames, 1 or more (default 1)\n"
    "  --pak FILE        with --frames-dir: the archive of pictures (default res126.pak beside\n"
    "                    corvane-sim)\n"
    "  --scale K         with --frames-dir: draw at K back-buffer pixels per table pixel, from the\n"
    "                    archive's large pictures, 0.5..4 (default 1)\n";

} // namespace corvane::sim
