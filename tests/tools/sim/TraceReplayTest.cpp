#include "TraceReplay.h"

#include "tools/sim/Simulator.h"
#include "tools/sim/TraceWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace corvane {
namespace {

struct TraceCase {
    std::string_view Name;
    sim::SimOptions Options;
};

std::string Trace(const sim::SimOptions& options, sim::SimSummary& summary)
{
    std::ostringstream out;
    sim::TraceWriter writer(out);
    auto simulator = std::make_unique<sim::Simulator>(options, &writer);
    simulator->Start();
    EXPECT_EQ(simulator->Run(), sim::SimStatus::Finished) << simulator->Failure();
    summary = simulator->Summary();
    return out.str();
}

sim::SimOptions Options(std::uint32_t seed, int16 players, bool partnerships, bool slow, bool sort)
{
    sim::SimOptions o;
    o.Seed = seed;
    o.Matches = 3;
    o.Players = players;
    o.Partnerships = partnerships;
    o.Slow = slow;
    o.Sort = sort;
    return o;
}

class TraceReplays : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceReplays, EveryEventFollowsFromTheOnesBefore)
{
    sim::SimSummary summary;
    std::istringstream in(Trace(GetParam().Options, summary));
    test::ReplayCounts counts;
    EXPECT_EQ(test::ReplayTrace(in, counts), "");
    EXPECT_EQ(counts.Matches, summary.Matches);
    EXPECT_EQ(counts.Hands, summary.Hands);
    EXPECT_EQ(counts.Tricks, summary.Tricks);
    EXPECT_EQ(counts.Sorts, summary.Sorts);
    EXPECT_EQ(counts.HumanWins, summary.HumanWins);
    EXPECT_EQ(counts.Plays, 3 * 55 * GetParam().Options.Players);
}

INSTANTIATE_TEST_SUITE_P(Options, TraceReplays,
                         ::testing::Values(TraceCase{"four_players", Options(1, 4, false, false, false)},
                                           TraceCase{"three_players_sorting", Options(2, 3, false, false, true)},
                                           TraceCase{"partnerships_slow", Options(3, 4, true, true, false)},
                                           TraceCase{"partnerships_sorting", Options(4, 4, true, false, true)}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Trace, TheSameSeedGivesTheSameTrace)
{
    sim::SimSummary a;
    sim::SimSummary b;
    EXPECT_EQ(Trace(Options(9, 4, false, false, true), a), Trace(Options(9, 4, false, false, true), b));
    EXPECT_NE(Trace(Options(9, 4, false, false, true), a), Trace(Options(10, 4, false, false, true), b));
}

// The replay itself must notice a trace that does not add up.
TEST(Trace, AChangedEventIsCaught)
{
    sim::SimSummary summary;
    const std::string trace = Trace(Options(5, 4, false, false, true), summary);
    struct Change {
        std::string_view From, To;
    };
    for (const Change c : {Change{R"("winner_index":)", R"("winner_index":9)"}, Change{R"("seat":1,)", R"("seat":2,)"},
                           Change{R"("totals":[)", R"("totals":[1)"}, Change{R"("result":"We)", R"("result":"Wx)"},
                           Change{R"("start_seat":)", R"("start_seat":1)"}, Change{R"("table":[)", R"("table":[7,)"},
                           Change{R"("hand":[)", R"("hand":[1,)"}}) {
        std::string changed = trace;
        const auto at = changed.find(c.From);
        ASSERT_NE(at, std::string::npos) << c.From;
        changed.replace(at, c.From.size(), c.To);
        std::istringstream in(changed);
        test::ReplayCounts counts;
        EXPECT_NE(test::ReplayTrace(in, counts), "") << "not caught: " << c.To;
    }
    // A trace cut off inside a hand.
    std::istringstream cut(trace.substr(0, trace.size() / 2));
    test::ReplayCounts counts;
    const std::string why = test::ReplayTrace(cut, counts);
    EXPECT_FALSE(why.empty());
}

} // namespace
} // namespace corvane
