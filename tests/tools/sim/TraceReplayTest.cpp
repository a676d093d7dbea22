#include "TraceReplay.h"

#include "tests/support/SimulatedMatch.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane {
namespace {

std::string Trace(const sim::SimOptions& options, sim::SimSummary& summary)
{
    test::TracedMatch match(options);
    EXPECT_EQ(match.Sim().Run(), sim::SimStatus::Finished) << match.Sim().Failure();
    summary = match.Sim().Summary();
    return match.Trace();
}

// Three matches of four players, the human sorting; the traces of whole
// matches of every kind are replayed in tests/app/frame/FullMatchTest.cpp.
sim::SimOptions Options(std::uint32_t seed)
{
    return test::MatchOptions({"four_players_sorting", 4, false, false, true}, seed, 3);
}

TEST(Trace, TheSameSeedGivesTheSameTrace)
{
    sim::SimSummary a;
    sim::SimSummary b;
    EXPECT_EQ(Trace(Options(9), a), Trace(Options(9), b));
    EXPECT_NE(Trace(Options(9), a), Trace(Options(10), b));
}

// The expert's deals come from its own stream, seeded from the game's seed:
// the match is still one per seed, and it replays by the rules.
TEST(Trace, ExpertSeatsGiveOneMatchPerSeedThatReplays)
{
    sim::SimOptions options = test::MatchOptions({"four_players", 4}, 9, 1);
    sim::SimSummary summary;
    const std::string book = Trace(options, summary);
    options.Levels = {OpponentLevel::Expert, OpponentLevel::Book, OpponentLevel::Expert, OpponentLevel::Book};
    sim::SimSummary a;
    sim::SimSummary b;
    const std::string expert = Trace(options, a);
    EXPECT_EQ(Trace(options, b), expert);
    EXPECT_NE(expert, book) << "the expert seats chose otherwise than the book";
    std::istringstream in(expert);
    test::ReplayCounts counts;
    EXPECT_EQ(test::ReplayTrace(in, counts), "");
}

// The replay itself must notice a trace that does not add up.
TEST(Trace, AChangedEventIsCaught)
{
    sim::SimSummary summary;
    const std::string trace = Trace(Options(5), summary);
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
