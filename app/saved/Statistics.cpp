/*
 * Does the counting behind the statistics, without touching any file. One group of functions reads
 * a hand's or match's outcome from GameData; the other adds such outcomes to the counts of one way
 * of playing. A match is entered as unfinished by CountMatchBegun and moved to won or lost by
 * CountMatchEnd.
 */
#include "app/saved/Statistics.h"

#include "game/HandResult.h"

#include <algorithm>

namespace corvane {
namespace {

// Stops at MaxCount instead of passing it: with 999,999,999 counted and n = 2, only 1 is left, so
// the count becomes 1,000,000,000.
void Add(std::int32_t& count, std::int32_t n)
{
    count = n > MaxCount - count ? MaxCount : count + n;
}

// The score sheet's columns in play: "We" and "They", or one per seat.
std::size_t Columns(const GameData& g)
{
    return g.Partnerships ? 2 : static_cast<std::size_t>(g.PlayerCount);
}

} // namespace

// The reference points into the vector, so it is valid only until another record is added.
WayStatistics& CountsFor(StatisticsTable& table, const PlayWay& way)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const WayRecord& r) { return r.Way == way; });
    if (found != table.end())
        return found->Counts;
    table.push_back({way, {}});
    return table.back().Counts;
}

const WayStatistics* FindCounts(const StatisticsTable& table, const PlayWay& way)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const WayRecord& r) { return r.Way == way; });
    return found != table.end() ? &found->Counts : nullptr;
}

void CountMatchBegun(WayStatistics& counts)
{
    Add(counts.MatchesPlayed, 1);
    Add(counts.MatchesUnfinished, 1);
}

void CountHand(WayStatistics& counts, const HandOutcome& hand)
{
    Add(counts.HandsPlayed, 1);
    Add(counts.HandsWon, hand.Won ? 1 : 0);
    Add(counts.TricksPlayed, hand.Tricks);
    Add(counts.TricksWon, hand.TricksWon);
}

void CountMatchEnd(WayStatistics& counts, bool won, const MatchScore& score)
{
    // The statistics may have been reset since the match began.
    if (counts.MatchesUnfinished > 0)
        --counts.MatchesUnfinished;
    else
        Add(counts.MatchesPlayed, 1);
    if (won) {
        Add(counts.MatchesWon, 1);
        Add(counts.CurrentRun, 1);
        counts.LongestRun = std::max(counts.LongestRun, counts.CurrentRun);
    } else {
        Add(counts.MatchesLost, 1);
        counts.CurrentRun = 0;
    }
    // The first finished match becomes both best and worst. Later ones must beat the margin
    // strictly, so on a tie the earlier match stays.
    if (!counts.BestMatch || score.Margin() > counts.BestMatch->Margin())
        counts.BestMatch = score;
    if (!counts.WorstMatch || score.Margin() < counts.WorstMatch->Margin())
        counts.WorstMatch = score;
}

PlayWay WayOf(const GameData& g, std::string_view level)
{
    return {g.PlayerCount, g.Partnerships, std::string(level)};
}

// Reads the sheet's newest row, so at least one must be written. Column 0 is the human's side:
// tricks of 4, 4 and 2 give 10 in all, 4 won, and a won hand.
HandOutcome LastHandOf(const GameData& g)
{
    const auto row = static_cast<std::size_t>(g.SheetRows - 1);
    HandOutcome hand;
    hand.TricksWon = g.HandScore[0][row];
    hand.Won = true;
    for (std::size_t c = 0; c < Columns(g); ++c) {
        hand.Tricks = static_cast<int16>(hand.Tricks + g.HandScore[c][row]);
        if (g.HandScore[c][row] > hand.TricksWon)
            hand.Won = false; // a tie goes to the human, as in a match
    }
    return hand;
}

bool MatchEnded(const GameData& g)
{
    return g.NewMatchPending;
}

bool MatchWon(const GameData& g)
{
    return g.ResultText == WonText;
}

// Totals of 20, 31 and 25 give 20 against 31, a margin of -11.
MatchScore MatchScoreOf(const GameData& g)
{
    MatchScore score{g.TotalScore[0], 0};
    for (std::size_t c = 1; c < Columns(g); ++c)
        score.Theirs = std::max(score.Theirs, g.TotalScore[c]);
    return score;
}

} // namespace corvane
