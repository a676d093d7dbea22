// Play without the mouse, frame by frame in the headless game: the arrow
// keys and Enter play a whole hand with the very cards clicks would play, a
// card that may not be played is refused, and a player who only uses the
// mouse never sees the highlight.

#include "FrameSteps.h"
#include "GameTestSupport.h"

#include "ai/ComputerPlayer.h"
#include "app/GameFrame.h"
#include "app/KeyboardPlay.h"
#include "game/CardHighlight.h"
#include "game/CardMotion.h"
#include "game/Rules.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace corvane {
namespace {

using test::Frame;
using test::FrameLimit;
using test::Key;

struct HandPlayed {
    std::vector<int16> HumanCards; // in the order played
    std::array<int16, 4> TricksTaken{};
    std::array<int16, 4> TotalScore{};
    bool HighlightEverDrawn = false;
};

// Hand 1 with seat 0 clicking the card the computer player's rule chooses,
// up to the score sheet, and the click that starts hand 2.
HandPlayed PlayByClicks(HeadlessGame& game)
{
    GameData& g = game.g;
    HandPlayed played;
    for (int frame = 0; frame < FrameLimit && g.HandNo == 1; ++frame) {
        played.HighlightEverDrawn = played.HighlightEverDrawn || HighlightedSlot(g) >= 0;
        FrameInput in;
        if (g.GameState == StateId::EndOfMatch) {
            played.TricksTaken = g.TricksTaken;
            played.TotalScore = g.TotalScore;
            in.LeftButton = true;
        } else {
            int16 card = -1;
            in = sim::HumanInput(g, false, card);
            if (card >= 0)
                played.HumanCards.push_back(card);
        }
        Frame(game, in);
    }
    return played;
}

// The same with the arrow keys and `play` (Enter or Space): every key press
// is followed by a frame with no key down.
HandPlayed PlayByKeys(HeadlessGame& game, ScanCode play)
{
    GameData& g = game.g;
    HandPlayed played;
    for (int frame = 0; frame < FrameLimit && g.HandNo == 1; ++frame) {
        played.HighlightEverDrawn = played.HighlightEverDrawn || HighlightedSlot(g) >= 0;
        FrameInput in;
        if (frame % 2 == 1) {
            // keys up
        } else if (g.GameState == StateId::EndOfMatch) {
            played.TricksTaken = g.TricksTaken;
            played.TotalScore = g.TotalScore;
            in = Key(play);
        } else if (sim::HumanCanPlayNow(g)) {
            const int16 card = ChooseCard(SeatViewOf(g, 0));
            const int16 target = sim::HumanSlotOf(g, card);
            const int16 at = HighlightedSlot(g);
            if (!g.HighlightShown) {
                in = Key(ScanCode::Right);
            } else if (at < 0) {
                // The highlight finds its card at the next frame of a turn.
            } else if (at != target) {
                const auto& hand = g.Seat[0].Hand;
                const bool right = hand[static_cast<std::size_t>(target)].X > hand[static_cast<std::size_t>(at)].X;
                in = Key(right ? ScanCode::Right : ScanCode::Left);
            } else {
                Frame(game, Key(play));
                // What left the hand, not what was aimed at.
                const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(target)];
                played.HumanCards.push_back(rec.Moving ? rec.Card : int16{-1});
                continue;
            }
        }
        Frame(game, in);
    }
    return played;
}

struct TableCase {
    const char* Name;
    int16 Players;
    bool Partnerships;
    std::uint32_t Seed;
    ScanCode Play;
};

class KeyboardPlay : public ::testing::TestWithParam<TableCase> {};

TEST_P(KeyboardPlay, AWholeHandWithArrowsAndEnterPlaysTheCardsClicksWould)
{
    const TableCase& c = GetParam();
    auto byClicks = test::PreparedGame(c.Players, c.Partnerships, false, c.Seed);
    auto byKeys = test::PreparedGame(c.Players, c.Partnerships, false, c.Seed);
    const HandPlayed clicked = PlayByClicks(*byClicks);
    const HandPlayed keyed = PlayByKeys(*byKeys, c.Play);

    ASSERT_EQ(clicked.HumanCards.size(), 10u);
    EXPECT_EQ(keyed.HumanCards, clicked.HumanCards);
    EXPECT_EQ(keyed.TricksTaken, clicked.TricksTaken);
    EXPECT_EQ(keyed.TotalScore, clicked.TotalScore);
    EXPECT_EQ(byKeys->g.HandNo, 2) << "the play key on the score sheet starts the next hand";
    EXPECT_EQ(byKeys->g.GameState, byClicks->g.GameState);
    EXPECT_FALSE(clicked.HighlightEverDrawn) << "a mouse player never sees the highlight";
    EXPECT_TRUE(keyed.HighlightEverDrawn);
}

INSTANTIATE_TEST_SUITE_P(Tables, KeyboardPlay,
                         ::testing::Values(TableCase{"four_players_enter", 4, false, 3, ScanCode::Enter},
                                           TableCase{"three_players_space", 3, false, 11, ScanCode::Space},
                                           TableCase{"partnerships_keypad_enter", 4, true, 5, ScanCode::KeypadEnter}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Seat 0 to play in a trick where some of its cards may not be played.
std::unique_ptr<HeadlessGame> GameWithAForbiddenCard()
{
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        auto game = test::PreparedGame(4, false, false, seed);
        GameData& g = game->g;
        for (int frame = 0; frame < FrameLimit && g.HandNo == 1; ++frame) {
            if (sim::HumanCanPlayNow(g)) {
                for (int slot = 0; slot < HandSlotsUsed; ++slot) {
                    const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
                    if (rec.Present && !IsLegalForHuman(g, slot))
                        return game;
                }
            }
            int16 card = -1;
            Frame(*game, sim::HumanInput(g, false, card));
        }
    }
    return nullptr;
}

TEST(KeyboardPlayRefusal, EnterOnACardThatMayNotBePlayedDoesNothing)
{
    auto game = GameWithAForbiddenCard();
    ASSERT_NE(game, nullptr);
    GameData& g = game->g;
    EXPECT_EQ(HighlightedSlot(g), -1) << "no highlight before the first arrow key";
    Frame(*game, Key(ScanCode::Left));
    ASSERT_EQ(HighlightedSlot(g), FirstPlayableSlot(g)) << "the first arrow key shows the first playable card";
    ASSERT_TRUE(IsLegalForHuman(g, g.HighlightSlot));

    // The arrows pass over a card that may not be played; the frame is put
    // on one, as a re-ordered hand might leave it.
    for (int slot = 0; slot < HandSlotsUsed; ++slot) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
        if (rec.Present && !IsLegalForHuman(g, slot))
            g.HighlightSlot = static_cast<int16>(slot);
    }
    const int16 forbidden = HighlightedSlot(g);
    ASSERT_GE(forbidden, 0);
    ASSERT_FALSE(IsLegalForHuman(g, forbidden));
    const int16 countBefore = g.Seat[0].HandCount;
    Frame(*game);
    Frame(*game, Key(ScanCode::Enter));
    EXPECT_FALSE(g.PickLocked);
    EXPECT_FALSE(AnyCardMoving(g));
    EXPECT_EQ(g.Seat[0].HandCount, countBefore);
    EXPECT_EQ(HighlightedSlot(g), forbidden) << "the highlight stays on the refused card";

    // Holding Enter does not repeat; a playable card is then played at once.
    g.HighlightSlot = FirstPlayableSlot(g);
    Frame(*game, Key(ScanCode::Enter));
    EXPECT_FALSE(g.PickLocked) << "a held key acts once per press";
    Frame(*game);
    const auto playable = static_cast<std::size_t>(g.HighlightSlot);
    Frame(*game, Key(ScanCode::Space));
    EXPECT_TRUE(g.PickLocked);
    EXPECT_TRUE(g.Seat[0].Hand[playable].Moving) << "the highlighted card leaves for the table";
    EXPECT_EQ(HighlightedSlot(g), -1) << "no highlight while the card travels";
}

// Left and Right stop only on cards that may be played, in their order on
// the table, and stay at either end.
TEST(KeyboardPlayRefusal, ArrowsStepOnlyOverCardsThatMayBePlayed)
{
    auto game = GameWithAForbiddenCard();
    ASSERT_NE(game, nullptr);
    GameData& g = game->g;
    std::vector<int16> playable; // left to right
    for (int slot = 0; slot < HandSlotsUsed; ++slot) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
        if (rec.Present && IsLegalForHuman(g, slot))
            playable.push_back(static_cast<int16>(slot));
    }
    std::sort(playable.begin(), playable.end(), [&](int16 a, int16 b) {
        return g.Seat[0].Hand[static_cast<std::size_t>(a)].X < g.Seat[0].Hand[static_cast<std::size_t>(b)].X;
    });
    ASSERT_FALSE(playable.empty());
    Frame(*game, Key(ScanCode::Right));
    std::vector<int16> visited{HighlightedSlot(g)};
    for (std::size_t step = 0; step < playable.size(); ++step) {
        Frame(*game);
        Frame(*game, Key(ScanCode::Right));
        if (HighlightedSlot(g) != visited.back())
            visited.push_back(HighlightedSlot(g));
    }
    EXPECT_EQ(visited, playable);
    for (std::size_t step = 0; step < playable.size(); ++step) {
        Frame(*game);
        Frame(*game, Key(ScanCode::Left));
    }
    EXPECT_EQ(HighlightedSlot(g), playable.front());
}

TEST(KeyboardPlayRefusal, ArrowsDoNothingWhenTheHumanMayNotPick)
{
    auto game = test::PreparedGame(4, false, false, 3);
    GameData& g = game->g;
    // During the deal, and while held by P at the human's turn.
    Frame(*game, Key(ScanCode::Right));
    EXPECT_FALSE(g.HighlightShown);
    for (int frame = 0; frame < FrameLimit && !sim::HumanCanPlayNow(g); ++frame)
        Frame(*game);
    Frame(*game, Key(ScanCode::P));
    Frame(*game, Key(ScanCode::Right));
    EXPECT_FALSE(g.HighlightShown);
    Frame(*game, Key(ScanCode::P));
    Frame(*game, Key(ScanCode::Right));
    EXPECT_TRUE(g.HighlightShown);
}

} // namespace
} // namespace corvane
