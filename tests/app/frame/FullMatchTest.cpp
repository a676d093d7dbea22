// Whole matches played frame by frame through the simulator: what must hold
// after every frame holds, and the trace of each match replays with rules of
// its own.

#include "MatchInvariants.h"
#include "TraceReplay.h"

#include "game/HandResult.h"
#include "tests/support/SimulatedMatch.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane {
namespace {

using test::MatchCase;

constexpr int Matches = 3; // so that new matches start from the end of others

class FullMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FullMatch, InvariantsHoldAfterEveryFrameAndTheTraceReplays)
{
    const MatchCase& c = GetParam();
    // Six seeds for each table setup, with three matches per seed, make 18 matches for each case.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::TracedMatch match(test::MatchOptions(c, seed, Matches));
        sim::Simulator& simulator = match.Sim();
        // A reference to the running game, so the checks below see its state after each step.
        const GameData& g = simulator.Game();
        sim::SimStatus status = sim::SimStatus::Running;
        while (status == sim::SimStatus::Running) {
            status = simulator.Step();
            // An empty string means that all the invariants hold; otherwise it names the broken
            // one. Checking after each step stops the test at the frame where it first went wrong.
            const std::string broken = test::BrokenInvariant(g);
            ASSERT_TRUE(broken.empty()) << broken << " after frame " << simulator.Summary().Frames;
            // EndOfMatch also comes after a hand inside a match; NewMatchPending picks out the
            // real end, where the result text must be one of the two.
            if (g.NewMatchPending && g.GameState == StateId::EndOfMatch) {
                EXPECT_TRUE(g.ResultText == WonText || g.ResultText == LostText);
            }
        }
        ASSERT_EQ(status, sim::SimStatus::Finished) << simulator.Failure();
        const sim::SimSummary& s = simulator.Summary();
        EXPECT_EQ(s.Matches, Matches);
        EXPECT_EQ(s.Hands, 10 * Matches);
        // The hands shrink from 10 cards to 1, so a match has 10 + 9 + ... + 1 = 55 tricks, and
        // three matches have 165.
        EXPECT_EQ(s.Tricks, 55 * Matches);
        if (c.Sort) {
            // Hand 10 has nothing to reorder, which leaves 9 sorts a match and 27 in all.
            EXPECT_EQ(s.Sorts, 9 * Matches) << "every hand but the single-card tenth";
        }

        std::istringstream trace(match.Trace());
        test::ReplayCounts counts;
        // The replay returns its first complaint as text, so an empty string means that the trace
        // is consistent.
        EXPECT_EQ(test::ReplayTrace(trace, counts), "");
        EXPECT_EQ(counts.Matches, s.Matches);
        EXPECT_EQ(counts.Hands, s.Hands);
        EXPECT_EQ(counts.Tricks, s.Tricks);
        EXPECT_EQ(counts.Sorts, s.Sorts);
        // Wins depend on the seed, so there is no fixed number to expect; the replay and the
        // simulator only have to agree.
        EXPECT_EQ(counts.HumanWins, s.HumanWins);
        // Each seat plays one card to a trick: 3 * 55 * 4 = 660 plays with four players, 495 with
        // three.
        EXPECT_EQ(counts.Plays, Matches * 55 * c.Players);
    }
}

// The last number is the length of a frame in ms. The 5 ms and 1000 ms cases must reach the same
// totals as the 16 ms ones, so the course of a match may not depend on the frame rate.
INSTANTIATE_TEST_SUITE_P(Options, FullMatch,
                         ::testing::Values(MatchCase{"four_players", 4, false, false, false, 16},
                                           MatchCase{"four_players_slow", 4, false, true, false, 16},
                                           MatchCase{"three_players", 3, false, false, false, 16},
                                           MatchCase{"three_players_sorting", 3, false, false, true, 16},
                                           MatchCase{"three_players_slow_sorting", 3, false, true, true, 16},
                                           MatchCase{"partnerships", 4, true, false, false, 16},
                                           MatchCase{"partnerships_slow", 4, true, true, false, 16},
                                           MatchCase{"partnerships_sorting", 4, true, false, true, 16},
                                           MatchCase{"partnerships_slow_sorting", 4, true, true, true, 16},
                                           MatchCase{"four_players_sorting_5ms_frames", 4, false, false, true, 5},
                                           MatchCase{"three_players_second_frames", 3, false, false, false, 1000}),
                         test::MatchName);

} // namespace
} // namespace corvane
