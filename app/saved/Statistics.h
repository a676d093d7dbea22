#pragma once
// The statistics of the matches played, counted apart for each way of
// playing, and how one hand and one match add to them.
//
// A match counts from its first hand's result: it is played and unfinished
// until its last hand, which makes it won or lost. So a match that is left
// (a new match, the end of the program, a crash) stays unfinished, never
// lost. Runs of won matches count finished matches only: an unfinished one
// neither ends nor lengthens a run. The best and the worst match are by the
// margin of the human's side: its points less those of the strongest other
// side or seat.

#include "game/GameData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The computer players' level while there is only one.
inline constexpr std::string_view DefaultLevel = "book";

struct PlayWay {
    int16 Players = 4;
    bool Partnerships = false;
    std::string Level = std::string(DefaultLevel);

    friend bool operator==(const PlayWay&, const PlayWay&) = default;
};

// The totals of a finished match: the human's side, and the best other.
struct MatchScore {
    int16 Ours = 0;
    int16 Theirs = 0;

    int Margin() const { return Ours - Theirs; }
    friend bool operator==(const MatchScore&, const MatchScore&) = default;
};

// No count ever goes past this; a file that says more is damaged.
inline constexpr std::int32_t MaxCount = 1'000'000'000;

struct WayStatistics {
    std::int32_t MatchesPlayed = 0; // won + lost + unfinished
    std::int32_t MatchesWon = 0;
    std::int32_t MatchesLost = 0;
    std::int32_t MatchesUnfinished = 0;
    std::int32_t HandsPlayed = 0;
    std::int32_t HandsWon = 0; // the human's side took no fewer tricks than any other
    std::int32_t TricksPlayed = 0;
    std::int32_t TricksWon = 0; // by the human's side
    std::optional<MatchScore> BestMatch; // once a match is finished
    std::optional<MatchScore> WorstMatch;
    std::int32_t CurrentRun = 0; // won matches in a row, up to the last finished one
    std::int32_t LongestRun = 0;

    friend bool operator==(const WayStatistics&, const WayStatistics&) = default;
};

struct WayRecord {
    PlayWay Way;
    WayStatistics Counts;

    friend bool operator==(const WayRecord&, const WayRecord&) = default;
};

// One record a way of playing, in the order they were first played.
using StatisticsTable = std::vector<WayRecord>;

// The way's counts, added (all zero) when it has none yet.
WayStatistics& CountsFor(StatisticsTable& table, const PlayWay& way);
// Its counts, or null.
const WayStatistics* FindCounts(const StatisticsTable& table, const PlayWay& way);

// One hand as the human's side saw it.
struct HandOutcome {
    int16 Tricks = 0;    // of the hand, every side's
    int16 TricksWon = 0; // the human's side's
    bool Won = false;
};

void CountMatchBegun(WayStatistics& counts);
void CountHand(WayStatistics& counts, const HandOutcome& hand);
void CountMatchEnd(WayStatistics& counts, bool won, const MatchScore& score);

// Read from the game right after a hand's result was written.
PlayWay WayOf(const GameData& g, std::string_view level);
HandOutcome LastHandOf(const GameData& g);
// True when that hand was the match's last.
bool MatchEnded(const GameData& g);
bool MatchWon(const GameData& g);
MatchScore MatchScoreOf(const GameData& g);

} // namespace corvane
