// The counting over whole simulated matches, played frame by frame as the
// game plays them: each way of playing on its own, all into one file, the
// file written as each hand ends, and the last match of a row left
// unfinished.

#include "app/saved/StatisticsRecorder.h"
#include "game/HandResult.h"
#include "tests/support/PrivateHome.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

namespace corvane {
namespace {

struct CountCase {
    const char* Name;
    int16 Players;
    bool Partnerships;
    std::uint32_t Seed;
    int Matches;        // played to their end
    int HandsLeftAfter; // of one more match, then left; 0: none begun
    // Of the finished matches, as the seed plays them.
    std::int32_t Won;
    std::int32_t CurrentRun;
    std::int32_t LongestRun;
};

// What the test sees of the game, counted its own way.
struct Seen {
    std::int32_t Hands = 0;
    std::int32_t HandsWon = 0;
    std::int32_t Tricks = 0;
    std::int32_t TricksWon = 0;
    std::vector<bool> Results;
    std::vector<MatchScore> Scores;
};

// Tells the recorder of each hand's result, as the frame loop does (the
// frame that brings the score sheet), and notes what the sheet says.
class SheetWatcher final : public sim::FrameWatcher {
public:
    SheetWatcher(StatisticsRecorder& recorder, const PlayWay& way) : recorder_(recorder), way_(way) {}

    void FrameDone(const GameData& g, std::int64_t, sim::ScreenPoint) override
    {
        const bool sheet = g.GameState == StateId::EndOfMatch;
        if (sheet && !onSheet_) {
            recorder_.HandEnded(g);
            Note(g);
            CheckWritten();
        }
        onSheet_ = sheet;
    }

    const Seen& What() const { return seen_; }

private:
    void Note(const GameData& g)
    {
        const std::size_t columns = g.Partnerships ? 2 : static_cast<std::size_t>(g.PlayerCount);
        const auto row = static_cast<std::size_t>(g.SheetRows - 1);
        int16 best = 0;
        int16 bestTotal = 0;
        for (std::size_t c = 1; c < columns; ++c) {
            best = std::max(best, g.HandScore[c][row]);
            bestTotal = std::max(bestTotal, g.TotalScore[c]);
            seen_.Tricks += g.HandScore[c][row];
        }
        ++seen_.Hands;
        seen_.Tricks += g.HandScore[0][row];
        seen_.TricksWon += g.HandScore[0][row];
        seen_.HandsWon += g.HandScore[0][row] >= best ? 1 : 0;
        if (g.HandsPlayed == 10) {
            seen_.Results.push_back(g.ResultText == WonText);
            seen_.Scores.push_back({g.TotalScore[0], bestTotal});
        }
    }

    // Each hand is in the file as soon as its sheet shows.
    void CheckWritten() const
    {
        std::ostringstream report;
        const LoadedStatistics loaded = recorder_.File().Load(report);
        const WayStatistics* counts = FindCounts(loaded.Table, way_);
        ASSERT_NE(counts, nullptr);
        EXPECT_EQ(counts->HandsPlayed, seen_.Hands);
        EXPECT_EQ(counts->TricksWon, seen_.TricksWon);
    }

    StatisticsRecorder& recorder_;
    PlayWay way_;
    Seen seen_;
    bool onSheet_ = false;
};

// Plays the case's matches into the recorder; what the test saw.
Seen Play(const CountCase& c, StatisticsRecorder& recorder)
{
    sim::SimOptions options;
    options.Seed = c.Seed;
    options.Matches = c.Matches + 1;
    options.Players = c.Players;
    options.Partnerships = c.Partnerships;
    options.SleepWhenQuiet = true;
    auto simulator = std::make_unique<sim::Simulator>(options, nullptr);
    SheetWatcher watcher(recorder, {c.Players, c.Partnerships});
    simulator->Watch(&watcher);
    simulator->Start();
    const int hands = 10 * c.Matches + c.HandsLeftAfter;
    while (watcher.What().Hands < hands) {
        if (simulator->Step() != sim::SimStatus::Running) {
            ADD_FAILURE() << "the simulation stopped: " << simulator->Failure();
            break;
        }
    }
    if (c.HandsLeftAfter > 0)
        recorder.MatchLeftUnfinished(simulator->Game());
    return watcher.What();
}

// The counts the matches seen give, by the rules stated with the statistics.
WayStatistics Expected(const CountCase& c, const Seen& seen)
{
    WayStatistics w;
    w.MatchesUnfinished = c.HandsLeftAfter > 0 ? 1 : 0;
    w.HandsPlayed = seen.Hands;
    w.HandsWon = seen.HandsWon;
    w.TricksPlayed = seen.Tricks;
    w.TricksWon = seen.TricksWon;
    std::int32_t run = 0;
    for (std::size_t m = 0; m < seen.Results.size(); ++m) {
        const bool won = seen.Results[m];
        (won ? w.MatchesWon : w.MatchesLost) += 1;
        run = won ? run + 1 : 0;
        w.LongestRun = std::max(w.LongestRun, run);
        const MatchScore s = seen.Scores[m];
        if (!w.BestMatch || s.Margin() > w.BestMatch->Margin())
            w.BestMatch = s;
        if (!w.WorstMatch || s.Margin() < w.WorstMatch->Margin())
            w.WorstMatch = s;
    }
    w.CurrentRun = run;
    w.MatchesPlayed = w.MatchesWon + w.MatchesLost + w.MatchesUnfinished;
    return w;
}

// Seeds whose matches are won and lost in the orders noted.
constexpr CountCase Cases[] = {
    {"three players, lost won won", 3, false, 3, 3, 0, 2, 2, 2},
    {"four players, won lost lost, one left after four hands", 4, false, 4, 3, 4, 1, 0, 1},
    {"partnerships, lost won won, one left after its first hand", 4, true, 5, 3, 1, 2, 2, 2},
};

TEST(StatisticsCount, SimulatedMatchesOfEachWayAreCountedApartInOneFile)
{
    const test::PrivateHome home;
    std::ostringstream report;
    std::vector<WayStatistics> expected;
    for (const CountCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        StatisticsRecorder recorder(StatisticsFile(), DefaultLevel, report); // one run of the game
        const Seen seen = Play(c, recorder);
        ASSERT_EQ(seen.Results.size(), static_cast<std::size_t>(c.Matches));
        expected.push_back(Expected(c, seen));
        EXPECT_EQ(expected.back().MatchesWon, c.Won);
        EXPECT_EQ(expected.back().CurrentRun, c.CurrentRun);
        EXPECT_EQ(expected.back().LongestRun, c.LongestRun);
        EXPECT_EQ(seen.Tricks, 55 * c.Matches + (c.HandsLeftAfter * (21 - c.HandsLeftAfter)) / 2)
            << "every trick of every hand";
    }

    const LoadedStatistics loaded = StatisticsFile().Load(report);
    ASSERT_EQ(loaded.Table.size(), std::size(Cases));
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(Cases[i].Name);
        const WayRecord& record = loaded.Table[i];
        EXPECT_EQ(record.Way, (PlayWay{Cases[i].Players, Cases[i].Partnerships, "book"}));
        EXPECT_EQ(record.Counts, expected[i]);
    }
    EXPECT_EQ(report.str(), "");
}

} // namespace
} // namespace corvane
