// The game's own loop keeps the statistics: each hand's result is in the
// file from the frame its score sheet comes, once, and the end of the
// program in the middle of a match leaves it unfinished.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "app/saved/StatisticsRecorder.h"
#include "tests/support/PrivateHome.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane {
namespace {

TEST(StatisticsLoop, EachHandIsWrittenAsItsSheetComesAndTheEndLeavesTheMatchUnfinished)
{
    const test::NoDisplayServer noDisplay;
    const test::PrivateHome home;
    const test::ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    test::HeadlessRun headless(3, false, folder.Path());
    GameRun& run = *headless.Run;
    std::ostringstream report;
    StatisticsRecorder recorder(StatisticsFile(), DefaultLevel, report);
    run.Recorder = &recorder;

    const PlayWay three{3, false};
    const auto handsInTheFile = [&] {
        std::ostringstream quiet;
        const LoadedStatistics loaded = StatisticsFile().Load(quiet);
        const WayStatistics* counts = FindCounts(loaded.Table, three);
        return counts != nullptr ? counts->HandsPlayed : 0;
    };
    int sheetsSeen = 0;
    bool onSheet = false;
    // The watcher sees each frame once it has run.
    const auto watch = [&] {
        const GameData& g = run.Game;
        const bool sheet = g.GameState == StateId::EndOfMatch;
        if (sheet && !onSheet)
            ++sheetsSeen;
        onSheet = sheet;
        EXPECT_EQ(handsInTheFile(), g.HandsPlayed) << "frame of hand " << g.HandsPlayed << " in " << StateText(g.GameState);
    };
    const auto secondSheet = [](const GameData& g) { return g.GameState == StateId::EndOfMatch && g.HandsPlayed == 2; };
    test::ScriptedHuman human(run, headless.Clock, 16, secondSheet, watch);
    run.InputSource = &human;
    ASSERT_EQ(GameInit(run), 0);

    EXPECT_EQ(sheetsSeen, 2);
    std::ostringstream quiet;
    const LoadedStatistics loaded = StatisticsFile().Load(quiet);
    ASSERT_EQ(loaded.Table.size(), 1u);
    const WayStatistics& w = loaded.Table[0].Counts;
    EXPECT_EQ(loaded.Table[0].Way, three);
    EXPECT_EQ(w.HandsPlayed, 2);
    EXPECT_EQ(w.TricksPlayed, 10 + 9);
    EXPECT_EQ(w.MatchesPlayed, 1);
    EXPECT_EQ(w.MatchesUnfinished, 1);
    EXPECT_EQ(w.MatchesLost, 0) << "a match left is not lost";
    EXPECT_EQ(report.str(), "");
}

} // namespace
} // namespace corvane
