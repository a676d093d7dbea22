/*
 * Steps headless games to a chosen moment, then feeds in keys and clicks and checks how Escape, P,
 * R and the left button change the game. GameAtHumanTurn prepares a game and PlayToHumanTurn plays
 * it on to seat 0's first turn of a hand; PointOnChosenCard then gives a spot to click, worked out
 * while the hand is still untouched. Tests of a whole frame mostly go through Frame, which also
 * advances the clock, while tests of the input alone call HandleFrameInput, so that the dispatcher
 * cannot change the state before it is checked.
 */
#include "FrameSteps.h"
#include "GameTestSupport.h"

#include "ai/ComputerPlayer.h"
#include "app/FrameCommands.h"
#include "app/GameFrame.h"
#include "game/CardMotion.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::Frame;
using test::Keys;
using test::MsPerFrame;

FrameInput ClickAt(sim::ScreenPoint p)
{
    FrameInput in;
    in.LeftButton = true;
    in.MouseX = p.X;
    in.MouseY = p.Y;
    return in;
}

// Plays on with seat 0 clicking its chosen card until seat 0 is to play
// with nothing travelling, in hand `hand`.
void PlayToHumanTurn(HeadlessGame& game, int16 hand = 1)
{
    GameData& g = game.g;
    // The bound turns a game that stops making progress into a failure instead of a hang.
    for (int frame = 0; frame < 5'000'000; ++frame) {
        // A full hand means seat 0 has played nothing yet, so this stops at the first turn of the
        // hand and not at a later trick: with 10 cards in hand 1, with 1 in hand 10.
        if (g.HandNo == hand && sim::HumanCanPlayNow(g) &&
            g.Seat[0].HandCount == g.Cards.CardsPerHand[static_cast<std::size_t>(hand)]) {
            return;
        }
        FrameInput in;
        int16 card = -1;
        // EndOfMatch is also the state between two hands, where a click is what sets up the next
        // one.
        if (g.GameState == StateId::EndOfMatch) {
            in.LeftButton = true;
        } else {
            in = sim::HumanInput(g, false, card);
        }
        Frame(game, in);
    }
    FAIL() << "seat 0 never came to play in hand " << hand;
}

std::unique_ptr<HeadlessGame> GameAtHumanTurn(int16 hand = 1, std::uint32_t seed = 3)
{
    auto game = test::PreparedGame(4, false, false, seed);
    PlayToHumanTurn(*game, hand);
    return game;
}

// A point on the card ChooseCard would play for seat 0.
sim::ScreenPoint PointOnChosenCard(const GameData& g)
{
    sim::ScreenPoint p;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(sim::VisiblePointOf(g, sim::HumanSlotOf(g, ChooseCard(SeatViewOf(g, 0))), p));
    return p;
}

TEST(FrameInput, EscapeEndsBeforeAnythingElse)
{
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    const StateId state = g.GameState;
    // P and R are down in the same frame, so an untouched pause flag, latch and state show that
    // Escape is dealt with before either of them.
    EXPECT_EQ(RunGameFrame(g, Keys({ScanCode::Escape, ScanCode::P, ScanCode::R})), FrameResult::EndProgram);
    EXPECT_FALSE(g.Paused);
    EXPECT_FALSE(g.PLatch);
    EXPECT_EQ(g.GameState, state);
    EXPECT_EQ(RunGameFrame(g, {}), FrameResult::Continue);
}

TEST(FrameInput, HoldingPTogglesThePauseOncePerPress)
{
    auto game = test::PreparedGame();
    GameData& g = game->g;
    // P held for frames 1-4, released, pressed again for 6-7.
    const std::string_view keys = "PPPP_PP__";
    // By index from 0: the press at 0 pauses, holding through 3 changes nothing, the release at 4
    // keeps the pause, and the new press at 5 ends it.
    const std::string_view paused = "YYYYYNNNN";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Frame(*game, keys[i] == 'P' ? Keys({ScanCode::P}) : FrameInput{});
        EXPECT_EQ(g.Paused, paused[i] == 'Y') << "frame " << i;
    }
}

TEST(FrameInput, NothingIsDispatchedWhileHeldByP)
{
    auto game = test::PreparedGame();
    GameData& g = game->g;
    Frame(*game, Keys({ScanCode::P}));
    // Read after the frame that pauses, so the comparison covers just the 50 held frames.
    const int16 deckTop = g.DeckTop;
    for (int i = 0; i < 50; ++i) {
        Frame(*game);
    }
    EXPECT_EQ(g.DeckTop, deckTop);
    EXPECT_EQ(g.GameState, StateId::DealingCards);
    Frame(*game, Keys({ScanCode::P}));
    EXPECT_FALSE(g.Paused);
}

// The timed wait runs on the tick clock, which the P key does not stop.
TEST(FrameInput, AWaitThatExpiresWhileHeldEndsInTheFirstFrameAfter)
{
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    Frame(*game, ClickAt(PointOnChosenCard(g)));
    // StateId::Paused is the timed wait after a card has landed; g.Paused is the separate flag of
    // the P key.
    while (g.GameState != StateId::Paused) {
        Frame(*game);
    }
    const StateId resume = g.ResumeState;
    Frame(*game, Keys({ScanCode::P}));
    ASSERT_TRUE(g.Paused);
    // 200 frames of 16 ms move the clock on by 3200 ms, and the wait runs out meanwhile. These
    // frames have no key down, so the next P counts as a new press.
    for (int i = 0; i < 200; ++i) {
        Frame(*game);
    }
    EXPECT_EQ(g.GameState, StateId::Paused) << "the dispatcher has not run";
    Frame(*game, Keys({ScanCode::P}));
    EXPECT_FALSE(g.Paused);
    EXPECT_EQ(g.GameState, resume) << "the first dispatch after the release ends the wait";
    EXPECT_TRUE(g.PauseDone);
}

struct SortCase {
    std::string_view Name;
    void (*Change)(GameData&);
    bool Sorts;
};

class SortKey : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortKey, StartsTheReorderingOnlyRightAfterTheDealOnTheHumansTurn)
{
    const SortCase& c = GetParam();
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    c.Change(g);
    // Taken after Change, since some cases set the state themselves and a refused R must leave
    // that one alone.
    const StateId before = g.GameState;
    HandleFrameInput(g, Keys({ScanCode::R}));
    EXPECT_EQ(g.GameState, c.Sorts ? StateId::GatherAroundFirstCard : before);
    if (c.Sorts) {
        EXPECT_EQ(g.SortReturnState, StateId::NormalPlay);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, SortKey,
    ::testing::Values(SortCase{"first_turn", [](GameData&) {}, true},
                      SortCase{"while_paused", [](GameData& g) { g.Paused = true; }, true},
                      SortCase{"a_card_played", [](GameData& g) { --g.Seat[0].HandCount; }, false},
                      SortCase{"another_seat_to_play", [](GameData& g) { g.TurnSeat = 1; }, false},
                      SortCase{"during_a_wait", [](GameData& g) { g.GameState = StateId::Paused; }, false},
                      SortCase{"during_the_deal", [](GameData& g) { g.GameState = StateId::DealingCards; }, false},
                      SortCase{"card_travelling", [](GameData& g) { g.Deck[40].Moving = true; }, false},
                      // One card: nothing to gather, and the gather would never land.
                      SortCase{"single_card_hand",
                               [](GameData& g) {
                                   // Both are set so that the hand still counts as unplayed: hand
                                   // 10 is dealt one card, and the refusal then comes from the
                                   // single card and not from a card already played.
                                   g.HandNo = 10;
                                   g.Seat[0].HandCount = 1;
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameInput, HandTenWithRHeldPlaysOn)
{
    auto game = GameAtHumanTurn(10, 5);
    GameData& g = game->g;
    ASSERT_EQ(g.Seat[0].HandCount, 1);
    for (int i = 0; i < 5; ++i) {
        Frame(*game, Keys({ScanCode::R}));
        EXPECT_EQ(g.GameState, StateId::NormalPlay);
    }
    // R stays down during the click, which must still pick the card.
    FrameInput in = ClickAt(PointOnChosenCard(g));
    PressKey(in, ScanCode::R);
    Frame(*game, in);
    EXPECT_TRUE(AnyCardMoving(g)) << "the single card is on its way";
}

TEST(FrameInput, TheClickedCardLeavesInTheSameFrameAndTheNextSeatWaitsForTheRest)
{
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    const sim::ScreenPoint p = PointOnChosenCard(g);
    // Slot and point are worked out before the click, while the card is still in the hand to be
    // chosen.
    const int16 slot = sim::HumanSlotOf(g, ChooseCard(SeatViewOf(g, 0)));
    Frame(*game, ClickAt(p));
    EXPECT_TRUE(g.Seat[0].Hand[static_cast<std::size_t>(slot)].Moving);
    EXPECT_TRUE(g.PickLocked);
    // The pick has already been used up by the dispatcher in this frame; the lock is what remains
    // of it.
    EXPECT_EQ(g.PickedSlot, -1);
    int frames = 0;
    while (g.Seat[0].Hand[static_cast<std::size_t>(slot)].Moving) {
        EXPECT_TRUE(g.HumanToPlay);
        // The button stays down while the card travels, and the turn must not pass on until it
        // lands.
        Frame(*game, ClickAt(p));
        ++frames;
    }
    EXPECT_LE(frames, g.Layout.MoveFrames);
    EXPECT_FALSE(g.HumanToPlay);
    EXPECT_EQ(g.GameState, StateId::Paused);
    // Frame advances the clock after running, so one frame is taken off to get the time at which
    // the last frame ran.
    const std::uint32_t landed = game->Clock.Now() - MsPerFrame;
    const int16 tableCount = g.TableCount;
    while (g.GameState == StateId::Paused) {
        EXPECT_EQ(g.TableCount, tableCount);
        EXPECT_FALSE(AnyCardMoving(g));
        Frame(*game);
    }
    // With 16 ms frames the wait takes at least 85 of them: 84 make 1344 ms, 85 make 1360.
    EXPECT_GT(game->Clock.Now() - MsPerFrame - landed, 1350u);
}

TEST(FrameInput, AButtonHeldFromTheDealPlaysOnceAsSoonAsTheTurnStarts)
{
    // Where the chosen card lies at the human's first turn of this seed ...
    auto first = GameAtHumanTurn();
    const sim::ScreenPoint p = PointOnChosenCard(first->g);
    const int16 chosen = ChooseCard(SeatViewOf(first->g, 0));

    // ... and the same game again with the button held there from the deal
    // on: clicks outside the turn pick nothing, so both games agree.
    auto game = test::PreparedGame(4, false, false, 3);
    GameData& g = game->g;
    int humanPlays = 0;
    int turnFrame = -1;
    // Stops when the cards of the first trick are gathered, so seat 0 has had one turn.
    for (int frame = 0; frame < 100000 && g.GameState != StateId::GettingCardsGathering; ++frame) {
        const bool wasHumansTurn = g.HumanToPlay;
        const bool wasMoving = AnyCardMoving(g);
        Frame(*game, ClickAt(p));
        if (!wasHumansTurn && g.HumanToPlay) {
            turnFrame = frame;
        }
        // A human play is a card that starts to move in normal play on seat 0's turn; the other
        // conditions keep out the deal and the computer seats' cards.
        if (g.TurnSeat == 0 && !wasMoving && AnyCardMoving(g) && g.GameState == StateId::NormalPlay) {
            ++humanPlays;
            // The turn is given during turnFrame, after that frame's click was handled, so the
            // next frame is the first whose click can pick.
            EXPECT_EQ(frame, turnFrame + 1) << "picked in the first frame of the turn";
            EXPECT_TRUE(g.Seat[0].Hand[static_cast<std::size_t>(sim::HumanSlotOf(g, chosen))].Moving);
        }
    }
    EXPECT_EQ(humanPlays, 1);
    EXPECT_EQ(g.Seat[0].HandCount, 9);
}

TEST(FrameInput, ClicksPickNothingOutsideTheHumansTurn)
{
    struct Case {
        std::string_view Name;
        void (*Change)(GameData&);
    };
    for (const Case& c : {Case{"paused", [](GameData& g) { g.Paused = true; }},
                          Case{"dealing", [](GameData& g) { g.GameState = StateId::DealingCards; }},
                          Case{"reordering", [](GameData& g) { g.GameState = StateId::GatherAroundFirstCard; }},
                          Case{"timed_wait", [](GameData& g) { g.GameState = StateId::Paused; }},
                          Case{"not_waiting", [](GameData& g) { g.HumanToPlay = false; }}}) {
        auto game = GameAtHumanTurn();
        GameData& g = game->g;
        // The point must be found before Change, while the game is still at a proper human turn.
        const sim::ScreenPoint p = PointOnChosenCard(g);
        c.Change(g);
        // A whole frame would not do here: it can use up a pick and put PickedSlot back to -1,
        // which would look like no pick at all.
        HandleFrameInput(g, ClickAt(p));
        EXPECT_EQ(g.PickedSlot, -1) << c.Name;
        EXPECT_FALSE(g.PickLocked) << c.Name;
    }
}

TEST(FrameInput, AClickAtTheEndOfAHandSetsUpTheNextAndPicksNothing)
{
    for (bool paused : {false, true}) {
        auto game = GameAtHumanTurn(2);
        GameData& g = game->g;
        // Finish hand 2.
        while (g.GameState != StateId::EndOfMatch) {
            int16 card = -1;
            Frame(*game, sim::HumanInput(g, false, card));
        }
        g.Paused = paused;
        // A point just inside the home place of slot 0, so the click that moves the game on also
        // lands where a hand card belongs.
        const sim::ScreenPoint p{g.Seat[0].Hand[0].HomeX + 5, g.Seat[0].Hand[0].HomeY + 5};
        Frame(*game, ClickAt(p));
        EXPECT_EQ(g.HandNo, 3);
        EXPECT_EQ(g.GameState, StateId::DealingCards);
        EXPECT_EQ(g.PickedSlot, -1);
        // The click sets up hand 3 even while paused, but only an unpaused game goes on to deal
        // the first card in the same frame.
        EXPECT_EQ(g.DeckTop, paused ? 0 : 1) << "the deal starts once the game is resumed";
    }
}

} // namespace
} // namespace corvane
