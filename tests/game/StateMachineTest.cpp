/*
 * Drives the states that depend on time or on a moving trick, one step at a time. StartWait stores
 * the state to return to and the start tick, and DispatchState restores that state once the wait
 * is over. For a trick being collected, a single watched card decides when the whole group has
 * landed and the next state begins. States with no step of their own must leave the game as it
 * was.
 */
#include "GameTestSupport.h"

#include "game/CardMotion.h"
#include "game/StateMachine.h"
#include "game/TrickPlay.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::PreparedGame;

struct WaitCase {
    std::uint32_t Start;
    std::uint32_t Elapsed;
    bool Over;
};

class TimedWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(TimedWait, EndsOnlyWhenStrictlyMoreThanItsLengthHasPassed)
{
    const WaitCase c = GetParam();
    auto game = PreparedGame();
    GameData& g = game->g;
    // The clock has to be set before StartWait, which takes its start tick from it.
    game->Clock.Set(c.Start);
    g.GameState = StateId::GettingCardsGathering;
    g.PauseDone = false;
    StartWait(g, 1350);
    EXPECT_EQ(g.GameState, StateId::Paused);
    EXPECT_EQ(g.ResumeState, StateId::GettingCardsGathering);
    EXPECT_EQ(g.PauseStart, c.Start);
    game->Clock.Advance(c.Elapsed);
    DispatchState(g);
    EXPECT_EQ(g.GameState, c.Over ? StateId::GettingCardsGathering : StateId::Paused);
    EXPECT_EQ(g.PauseDone, c.Over);
}

// From 0xFFFFFF00 a wait of 1351 ticks ends with the counter at 1095, below its start. Only the
// unsigned difference still gives 1351; comparing the ticks themselves would go wrong.
INSTANTIATE_TEST_SUITE_P(Ticks, TimedWait,
                         ::testing::Values(WaitCase{1000, 1350, false}, WaitCase{1000, 1351, true},
                                           WaitCase{1000, 0, false}, WaitCase{1000, 900000, true},
                                           // The 32-bit tick counter wraps during the wait.
                                           WaitCase{0xFFFFFF00u, 1350, false}, WaitCase{0xFFFFFF00u, 1351, true},
                                           WaitCase{0xFFFFFFFFu, 1351, true}));

// Table of four gathered cards; only the watched one is within the tolerance.
struct WatchCase {
    StateId State;
    int16 Players;
    int16 WinnerIndex;
    // The first table card that is not the winner's: index 0, or 1 when the winner's card is
    // itself at 0.
    int16 Watched;
};

class WatchedCard : public ::testing::TestWithParam<WatchCase> {};

TEST_P(WatchedCard, OnlyTheWatchedTrickCardIsTestedForLanding)
{
    const WatchCase c = GetParam();
    for (bool watchedArrives : {false, true}) {
        auto game = PreparedGame(c.Players);
        GameData& g = game->g;
        test::PutOnTable(g, c.Players == 4 ? "C9 C14 H3 C16" : "C9 C14 H3");
        g.WinnerIndex = c.WinnerIndex;
        g.TrickWinner = 1;
        g.GameState = c.State;
        for (int i = 0; i < g.TableCount; ++i) {
            CardRec& rec = g.Table[static_cast<std::size_t>(i)];
            rec.InTrick = true;
            // In one round only the watched card is close to its target, in the other every card
            // but that one. The second round shows that landings of the others do not count.
            const bool near = (i == c.Watched) == watchedArrives;
            rec.TargetX = rec.X + (near ? 2.0f : 200.0f);
            rec.TargetY = rec.Y;
            AimCard(rec, 20);
            // While gathering, the winner's card lies still and the others travel to it; on the
            // way to the pile all of them move.
            rec.Moving = i != c.WinnerIndex || c.State == StateId::GettingCards;
        }
        if (c.State == StateId::GettingCardsGathering) {
            StepTrickGathering(g);
        } else {
            StepTrickToPile(g);
        }
        SCOPED_TRACE(watchedArrives ? "watched card near" : "others near");
        const StateId next = c.State == StateId::GettingCardsGathering ? StateId::GettingCards : StateId::NormalPlay;
        EXPECT_EQ(g.GameState, watchedArrives ? next : c.State);
        EXPECT_EQ(AnyCardMoving(g), !watchedArrives) << "the landing stops the whole group";
    }
}

INSTANTIATE_TEST_SUITE_P(Tricks, WatchedCard,
                         ::testing::Values(WatchCase{StateId::GettingCardsGathering, 4, 0, 1},
                                           WatchCase{StateId::GettingCardsGathering, 4, 2, 0},
                                           WatchCase{StateId::GettingCardsGathering, 3, 0, 1},
                                           WatchCase{StateId::GettingCards, 4, 0, 1},
                                           WatchCase{StateId::GettingCards, 4, 3, 0}));

TEST(Dispatch, StatesWithoutStepsDoNothing)
{
    for (StateId s : {StateId::None, StateId::EndOfMatch, StateId::ManaCard}) {
        auto game = PreparedGame();
        GameData& g = game->g;
        g.GameState = s;
        const int16 deckTop = g.DeckTop;
        game->Sound.Clear();
        DispatchState(g);
        EXPECT_EQ(g.GameState, s);
        EXPECT_EQ(g.DeckTop, deckTop);
        EXPECT_FALSE(AnyCardMoving(g));
        EXPECT_EQ(game->Sound.Total(), 0u);
    }
}

} // namespace
} // namespace corvane
