#include "app/saved/StatisticsRecorder.h"

namespace corvane {

StatisticsRecorder::StatisticsRecorder(StatisticsFile file, std::string_view level, std::ostream& report)
    : file_(std::move(file)), level_(level), report_(&report)
{
}

void StatisticsRecorder::HandEnded(const GameData& g)
{
    // A first hand opens a match even if the last one was never said to be
    // left: it is unfinished all the same.
    const bool begun = g.HandsPlayed == 1 || !matchOpen_;
    const bool ended = MatchEnded(g);
    matchOpen_ = !ended;

    LoadedStatistics loaded = file_.Load(*report_);
    if (loaded.State == StatisticsState::Unreadable)
        return; // what cannot be read is not written over
    WayStatistics& counts = CountsFor(loaded.Table, WayOf(g, level_));
    if (begun)
        CountMatchBegun(counts);
    CountHand(counts, LastHandOf(g));
    if (ended)
        CountMatchEnd(counts, MatchWon(g), MatchScoreOf(g));
    file_.Save(loaded.Table, *report_);
}

void StatisticsRecorder::MatchLeftUnfinished(const GameData&)
{
    // Counted as unfinished since its first hand: nothing to write.
    matchOpen_ = false;
}

} // namespace corvane
