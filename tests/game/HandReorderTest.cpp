/*
 * Follows seat 0's hand through a reorder: the cards gather on slot 0, are sorted while stacked
 * and spread out again. The main test sets the return state and the gather state, then calls
 * DispatchState once a frame until play resumes, comparing the cards with positions noted
 * beforehand.
 */
#include "GameTestSupport.h"

#include "game/CardMotion.h"
#include "game/HandReorder.h"
#include "game/StateMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

using test::Cards;
using test::PreparedGame;

struct ReorderCase {
    int16 HandNo;
    std::string_view Hand;
    std::string_view Sorted;
    bool Slow;
};

class Reorder : public ::testing::TestWithParam<ReorderCase> {};

// From "GOTHER AROUND FIRST CARD" back to "NORMAL PLAY", one dispatcher step a frame.
TEST_P(Reorder, GathersSortsAndSpreadsBackIntoTheSameSlots)
{
    const ReorderCase c = GetParam();
    auto game = PreparedGame(4, false, c.Slow);
    GameData& g = game->g;
    // Has to match the size of the hand given next: hand 1 has ten cards, hand 9 has two.
    g.HandNo = c.HandNo;
    test::GiveHand(g, 0, c.Hand);
    const int n = static_cast<int>(Cards(c.Hand).size());
    for (int i = 0; i < n; ++i) {
        // Dealt cards land a little short of their slots.
        CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        rec.X = static_cast<float>(rec.HomeX) - 3.25f;
        rec.Y = 417.5f;
    }
    // Noted now because the gather replaces each travelling card's HomeX and position.
    std::vector<std::array<float, 2>> before;
    for (int i = 0; i < n; ++i) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        before.push_back({rec.X, rec.Y});
    }
    g.SortReturnState = StateId::NormalPlay;
    g.GameState = StateId::GatherAroundFirstCard;
    // Drops the shuffle sound, so the total at the end counts the reorder alone.
    game->Sound.Clear();

    int gatherFrames = 0;
    while (g.GameState == StateId::GatherAroundFirstCard && gatherFrames < 1000) {
        DispatchState(g);
        ++gatherFrames;
        EXPECT_FALSE(g.Seat[0].Hand[0].Moving) << "slot 0 never moves";
        const auto& hand = g.Seat[0].Hand;
        EXPECT_FALSE(std::any_of(hand.begin() + n, hand.end(), [](const CardRec& r) { return r.Moving; }));
    }
    EXPECT_EQ(g.GameState, StateId::SpreadAheadFirstCard);
    // One step to start the move and at most GatherFrames to finish it; cards within the landing
    // tolerance stop sooner.
    EXPECT_LE(gatherFrames, 1 + g.Layout.GatherFrames);
    EXPECT_EQ(test::PresentCards(g, 0), Cards(c.Sorted)) << "sorted while stacked";
    for (int i = 1; i < n; ++i) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        // The way back leads to where the card really lay, not to its old slot: a card meant for
        // 188 but resting at 184.75 gets the home 185. Slot 0 is left out since it does not
        // travel.
        EXPECT_EQ(rec.HomeX, static_cast<int16>(std::nearbyint(before[static_cast<std::size_t>(i)][0])));
        EXPECT_LE(std::fabs(rec.X - g.Seat[0].Hand[0].X), 8.0f) << "stacked on the first card";
    }

    int spreadFrames = 0;
    while (g.GameState == StateId::SpreadAheadFirstCard && spreadFrames < 1000) {
        DispatchState(g);
        ++spreadFrames;
    }
    EXPECT_EQ(g.GameState, StateId::NormalPlay);
    EXPECT_LE(spreadFrames, 1 + g.Layout.GatherFrames);
    EXPECT_FALSE(AnyCardMoving(g));
    for (int i = 0; i < n; ++i) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        // A card may land up to 8 px short, so it returns near its old place and not exactly to
        // it.
        EXPECT_LE(std::fabs(rec.X - before[static_cast<std::size_t>(i)][0]), 8.0f) << "slot " << i;
        EXPECT_LE(std::fabs(rec.Y - before[static_cast<std::size_t>(i)][1]), 8.0f) << "slot " << i;
        EXPECT_TRUE(rec.FaceUp);
    }
    EXPECT_EQ(test::PresentCards(g, 0), Cards(c.Sorted));
    EXPECT_EQ(game->Sound.Total(), 2u) << "one flip for the gather, one sign for the spread";
}

// Sorted hands run through the families C, H, D, S, each from the highest rank down. The last hand
// is in order already and still has to make the whole trip.
INSTANTIATE_TEST_SUITE_P(
    Hands, Reorder,
    ::testing::Values(ReorderCase{1, "H5 C2 S16 C14 H12 D9 D16 S2 C7 H2", "C14 C7 C2 H12 H5 H2 D16 D9 S16 S2", false},
                      ReorderCase{1, "H5 C2 S16 C14 H12 D9 D16 S2 C7 H2", "C14 C7 C2 H12 H5 H2 D16 D9 S16 S2", true},
                      // Hand 9: only slot 1 travels, onto slot 0 and back.
                      ReorderCase{9, "S3 C3", "C3 S3", false},
                      ReorderCase{9, "C3 S3", "C3 S3", true}));

// Leaving the gather state takes a landing. With all cards at rest there is none, so a step must
// change nothing.
TEST(Reorder, StepWithNothingMovingTestsTheRestingSlotZero)
{
    auto game = PreparedGame();
    GameData& g = game->g;
    test::GiveHand(g, 0, "C5 D7 S9");
    g.GameState = StateId::GatherAroundFirstCard;
    StepHandCards(g);
    EXPECT_EQ(g.GameState, StateId::GatherAroundFirstCard);
    EXPECT_FALSE(AnyCardMoving(g));
}

TEST(Reorder, ASingleCardHandCannotBeReordered)
{
    auto game = PreparedGame();
    GameData& g = game->g;
    for (int16 hand = 1; hand <= 10; ++hand) {
        // Only the hand number is set and no cards are dealt, so the answer must come from the
        // number: hand 10 has a single card.
        g.HandNo = hand;
        EXPECT_EQ(CanReorderHand(g), hand < 10) << "hand " << hand;
    }
}

} // namespace
} // namespace corvane
