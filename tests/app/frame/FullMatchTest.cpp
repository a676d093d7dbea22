#include "MatchInvariants.h"

#include "game/HandResult.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

struct MatchCase {
    std::string_view Name;
    int16 Players;
    bool Partnerships;
    bool Slow;
    bool Sort;
    std::uint32_t MsPerFrame;
};

class FullMatch : public ::testing::TestWithParam<MatchCase> {};

// Two matches per seed, so that the start of a new match is played too.
TEST_P(FullMatch, InvariantsHoldAfterEveryFrame)
{
    const MatchCase& c = GetParam();
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        sim::SimOptions options;
        options.Seed = seed;
        options.Matches = 2;
        options.Players = c.Players;
        options.Partnerships = c.Partnerships;
        options.Slow = c.Slow;
        options.Sort = c.Sort;
        options.MsPerFrame = c.MsPerFrame;
        auto simulator = std::make_unique<sim::Simulator>(options, nullptr);
        simulator->Start();
        const GameData& g = simulator->Game();
        sim::SimStatus status = sim::SimStatus::Running;
        int results = 0;
        while (status == sim::SimStatus::Running) {
            status = simulator->Step();
            const std::string broken = test::BrokenInvariant(g);
            ASSERT_TRUE(broken.empty()) << broken << " after frame " << simulator->Summary().Frames;
            if (g.NewMatchPending && g.GameState == StateId::EndOfMatch) {
                EXPECT_TRUE(g.ResultText == WonText || g.ResultText == LostText);
            }
            results += g.NewMatchPending ? 1 : 0;
        }
        ASSERT_EQ(status, sim::SimStatus::Finished) << simulator->Failure();
        const sim::SimSummary& s = simulator->Summary();
        EXPECT_EQ(s.Matches, 2);
        EXPECT_EQ(s.Hands, 20);
        EXPECT_EQ(s.Tricks, 110);
        if (c.Sort) {
            EXPECT_EQ(s.Sorts, 18) << "every hand but the single-card tenth";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, FullMatch,
    ::testing::Values(MatchCase{"four_players", 4, false, false, false, 16},
                      MatchCase{"four_players_slow", 4, false, true, false, 16},
                      MatchCase{"three_players", 3, false, false, false, 16},
                      MatchCase{"three_players_slow_sorting", 3, false, true, true, 16},
                      MatchCase{"partnerships", 4, true, false, false, 16},
                      MatchCase{"partnerships_slow_sorting", 4, true, true, true, 16},
                      MatchCase{"four_players_sorting_5ms_frames", 4, false, false, true, 5},
                      MatchCase{"three_players_second_frames", 3, false, false, false, 1000}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace corvane
