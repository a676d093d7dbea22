// The program's own start (GameInit on the headless display, the human played
// from a script) and the headless game the simulator assembles must play the
// same match for a seed: the same names, deals, plays, tricks and scores, so
// that the two assemblies cannot drift apart.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "game/HandResult.h"
#include "tests/support/SimulatedMatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace corvane {
namespace {

// The events of a game seen frame by frame, written as the simulator writes
// its trace.
class TraceOfFrames {
public:
    explicit TraceOfFrames(std::ostream& out) : writer_(out) {}

    // The game as a frame left it.
    void FrameDone(const GameData& g)
    {
        if (!started_) {
            started_ = true;
            lastState_ = g.GameState;
            writer_.Hand(g, 1);
        }
        Plays(g);
        Tricks(g);
        StateChanges(g);
    }

private:
    void Plays(const GameData& g)
    {
        int16 seat = 0;
        int16 slot = 0;
        const bool inFlight = g.GameState == StateId::NormalPlay && sim::FindCardInFlight(g, seat, slot);
        if (inFlight && !playInFlight_)
            writer_.Play(g, seat, slot);
        playInFlight_ = inFlight;
    }

    void Tricks(const GameData& g)
    {
        if (g.TableCount == 0) {
            trickSeen_ = false;
        } else if (!trickSeen_ && g.TableCount == g.PlayerCount && g.Table[0].InTrick) {
            trickSeen_ = true;
            writer_.Trick(g);
        }
    }

    void StateChanges(const GameData& g)
    {
        const StateId state = g.GameState;
        if (state == lastState_)
            return;
        if (lastState_ == StateId::GatherAroundFirstCard && state == StateId::SpreadAheadFirstCard)
            writer_.Sort(g);
        if (state == StateId::EndOfMatch) {
            writer_.HandResult(g);
            if (g.NewMatchPending) {
                ++matches_;
                writer_.MatchResult(g);
            }
        } else if (lastState_ == StateId::EndOfMatch) {
            writer_.Hand(g, matches_ + 1);
        }
        lastState_ = state;
    }

    sim::TraceWriter writer_;
    bool started_ = false;
    bool playInFlight_ = false;
    bool trickSeen_ = false;
    StateId lastState_ = StateId::None;
    int matches_ = 0;
};

using test::MatchCase;

constexpr std::uint32_t Seed = 11;

bool MatchOver(const GameData& g) { return g.GameState == StateId::EndOfMatch && g.NewMatchPending; }

// A match from the program's start: options and layout as the start button
// leaves them, the archive unpacked, the human clicking and sorting.
std::string TraceOfTheProgram(const MatchCase& c)
{
    test::ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    test::HeadlessRun headless(c.Players, c.Partnerships, folder.Path());
    GameRun& run = *headless.Run;
    run.Seed = Seed;
    std::ostringstream out;
    TraceOfFrames trace(out);
    test::ScriptedHuman human(run, headless.Clock, c.MsPerFrame, MatchOver, [&] { trace.FrameDone(run.Game); });
    run.InputSource = &human;
    EXPECT_EQ(GameInit(run), 0);
    return out.str();
}

// The same match from the simulator's trace.
std::string TraceOfTheSimulator(const MatchCase& c)
{
    test::TracedMatch match(test::MatchOptions(c, Seed, 1));
    EXPECT_EQ(match.Sim().Run(), sim::SimStatus::Finished) << match.Sim().Failure();
    return match.Trace();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class SameGame : public ::testing::TestWithParam<MatchCase> {
protected:
    test::NoDisplayServer noDisplay_;
};

TEST_P(SameGame, TheProgramsStartPlaysTheSimulatorsMatch)
{
    const std::vector<std::string> program = Lines(TraceOfTheProgram(GetParam()));
    const std::vector<std::string> simulator = Lines(TraceOfTheSimulator(GetParam()));
    ASSERT_FALSE(simulator.empty());
    EXPECT_NE(simulator.back().find("match_result"), std::string::npos) << "a whole match";
    for (std::size_t i = 0; i < std::min(program.size(), simulator.size()); ++i)
        ASSERT_EQ(program[i], simulator[i]) << "first difference in event " << i + 1;
    EXPECT_EQ(program.size(), simulator.size());
}

INSTANTIATE_TEST_SUITE_P(Seats, SameGame,
                         // The scripted human sorts at the first turn of every hand.
                         ::testing::Values(MatchCase{"three_players", 3, false, false, true},
                                           MatchCase{"four_players", 4, false, false, true},
                                           MatchCase{"partnerships", 4, true, false, true}),
                         test::MatchName);

} // namespace
} // namespace corvane
