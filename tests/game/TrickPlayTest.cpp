/*
 * Takes a trick through its whole life: a card lands on the table, the complete trick is decided,
 * and its cards go to the winner's pile. TrickEndCheck names the winner and starts the gathering,
 * and StepTrickToPile empties the table and either returns to play or scores the hand. Seats play
 * in falling order, so winners are worked out backwards from the seat that played last. Pauses
 * come between landing and gathering, which is why several checks look at ResumeState. Sorting the
 * human's hand is tested on its own at the end.
 */
#include "GameTestSupport.h"

#include "game/CardMotion.h"
#include "game/StateMachine.h"
#include "game/TrickPlay.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::Card;
using test::Cards;
using test::PreparedGame;

// Puts rec on its way with its target 2 px off, so the next test lands it.
void AboutToLand(CardRec& rec)
{
    rec.TargetX = rec.X + 2;
    rec.TargetY = rec.Y;
    rec.Moving = true;
}

// The winner follows from the other fields: TurnSeat plus the number of cards played after the
// winning one, modulo Players. In the first case one card follows index 2 and the last seat is 2,
// so seat 3 wins; in the third, three cards follow index 0 and 1 + 3 wraps to seat 0.
struct TrickCase {
    int16 Players;
    std::string_view Cards;
    int16 TurnSeat; // the seat that played the last card
    int16 WinnerIndex;
    int16 Winner;
};

class TrickDecision : public ::testing::TestWithParam<TrickCase> {};

TEST_P(TrickDecision, WinnerIsTheSeatOfTheLeadingCard)
{
    const TrickCase c = GetParam();
    auto game = PreparedGame(c.Players);
    GameData& g = game->g;
    g.GameState = StateId::NormalPlay;
    test::PutOnTable(g, c.Cards);
    g.TurnSeat = c.TurnSeat;
    TrickEndCheck(g);
    EXPECT_EQ(g.WinnerIndex, c.WinnerIndex);
    EXPECT_EQ(g.TrickWinner, c.Winner);
    // The winner becomes the turn seat at once, while the cards are still on the table.
    EXPECT_EQ(g.TurnSeat, c.Winner);
    EXPECT_EQ(g.TrickCardCount, 0);
    EXPECT_EQ(g.GameState, StateId::GettingCardsGathering);
    for (int i = 0; i < g.TableCount; ++i) {
        EXPECT_TRUE(g.Table[static_cast<std::size_t>(i)].InTrick);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tricks, TrickDecision,
    ::testing::Values(
        // Played by seats 1, 0, 3, 2: the H 3 trumps, the later C 16 does not beat it.
        TrickCase{4, "C9 C14 H3 C16", 2, 2, 3},
        // The H 15 does not beat the H 3; the D 2 overtrumps.
        TrickCase{4, "C9 H3 H15 D2", 2, 3, 2},
        // Led card holds: seats 0, 3, 2, 1.
        TrickCase{4, "S4 S2 D16 S3", 1, 0, 0},
        // Three players, played by 1, 0, 2: the S 16 never leads, the H 2 wins.
        TrickCase{3, "C9 S16 H2", 2, 2, 2},
        TrickCase{3, "D9 D12 D10", 0, 1, 1}));

TEST(TrickDecision, AnIncompleteTrickIsNotDecided)
{
    auto game = PreparedGame();
    GameData& g = game->g;
    g.GameState = StateId::NormalPlay;
    test::PutOnTable(g, "C9 C14 H3");
    // With three of four cards down the check must change nothing, or the fourth player would lose
    // the turn.
    g.TurnSeat = 1;
    TrickEndCheck(g);
    EXPECT_EQ(g.GameState, StateId::NormalPlay);
    EXPECT_EQ(g.TrickCardCount, 3);
    EXPECT_EQ(g.TurnSeat, 1);
}

TEST(Landing, APlayedCardJoinsTheTableAndFreesItsSlot)
{
    for (bool pauseDone : {false, true}) {
        auto game = PreparedGame();
        GameData& g = game->g;
        g.GameState = StateId::NormalPlay;
        g.PauseDone = pauseDone;
        g.TurnSeat = 2;
        test::PutOnTable(g, "C9");
        test::GiveHand(g, 2, "C5 D7 S9");
        CardRec& rec = g.Seat[2].Hand[1];
        rec.FaceUp = true;
        // TableSlot is the spot on the table, not the position in the Table array. The card lands
        // as second, so it goes to Table[1] but marks spot 2 as used.
        rec.TableSlot = 2;
        rec.X = 360;
        rec.Y = 170;
        AboutToLand(rec);
        StepCard(g, rec);

        EXPECT_EQ(g.TableCount, 2);
        EXPECT_EQ(g.Table[1].Card, Card("D7"));
        EXPECT_EQ(g.Table[1].TableSlot, 2);
        EXPECT_TRUE(g.Table[1].Present);
        EXPECT_TRUE(g.Table[1].FaceUp);
        EXPECT_TRUE(g.TableSpotUsed[2]);
        EXPECT_EQ(g.TableIds[1], Card("D7"));
        EXPECT_EQ(g.TableIdCount, 2);
        EXPECT_FALSE(rec.Present);
        EXPECT_FALSE(rec.Moving);
        EXPECT_FALSE(rec.FaceUp) << "a computer player's slot shows its back again";
        EXPECT_EQ(rec.X, rec.HomeX);
        EXPECT_EQ(g.Seat[2].HandCount, 2);
        // The id list closes the gap left by the D 7, whereas the Hand slots do not move up: slot
        // 1 merely stops being present.
        EXPECT_EQ(g.Seat[2].HandIds[0], Card("C5"));
        EXPECT_EQ(g.Seat[2].HandIds[1], Card("S9"));
        EXPECT_EQ(g.HandCardsPlayed, 1);
        EXPECT_EQ(g.TrickCardCount, 2);
        // PauseDone tells whether the wait after this landing has already taken place. If not, the
        // landing starts one of 1350 ticks that resumes into normal play.
        EXPECT_EQ(g.GameState, pauseDone ? StateId::NormalPlay : StateId::Paused);
        if (!pauseDone) {
            EXPECT_EQ(g.ResumeState, StateId::NormalPlay);
            EXPECT_EQ(g.PauseLength, 1350);
        }
    }
}

TEST(Landing, TheHumansLandedCardEndsTheWaitForTheHuman)
{
    auto game = PreparedGame();
    GameData& g = game->g;
    g.GameState = StateId::NormalPlay;
    g.TurnSeat = 0;
    g.HumanToPlay = true;
    g.HumanCardPicked = true;
    test::PutOnTable(g, "C9 C14 H3");
    test::GiveHand(g, 0, "C5 D7");
    // The landing card is the fortieth, the last of a hand of ten cards for four players, and it
    // also completes the trick. Even so the trick must be gathered before the hand may be scored.
    g.HandCardsPlayed = 39;
    g.TrickCardCount = 3;
    CardRec& rec = g.Seat[0].Hand[0];
    rec.TableSlot = 0;
    AboutToLand(rec);
    CardArrived(g, rec);
    EXPECT_FALSE(g.HumanToPlay);
    // Unlike a computer player's slot, the human's keeps its face up after the card has left.
    EXPECT_TRUE(rec.FaceUp);
    EXPECT_EQ(g.GameState, StateId::Paused);
    EXPECT_EQ(g.ResumeState, StateId::GettingCardsGathering) << "the wait resumes into the gather";
    EXPECT_EQ(g.SheetRows, 0) << "the hand ends only once the trick is in its pile";
}

// With partners, seats 2 and 3 bring their tricks to piles 0 and 1; otherwise each seat has its
// own pile.
struct PileCase {
    bool Partnerships;
    int16 Winner;
    int16 Pile;
};

class TakingATrick : public ::testing::TestWithParam<PileCase> {};

TEST_P(TakingATrick, GoesToTheWinnersPileAndTheWinnerLeads)
{
    const PileCase c = GetParam();
    for (bool lastTrick : {false, true}) {
        auto game = PreparedGame(4, c.Partnerships);
        GameData& g = game->g;
        g.GameState = StateId::GettingCards;
        test::PutOnTable(g, "C9 C14 H3 C16");
        for (int i = 0; i < 4; ++i) {
            g.Table[static_cast<std::size_t>(i)].InTrick = true;
            g.Table[static_cast<std::size_t>(i)].Moving = true;
        }
        g.TableSpotUsed[1] = true;
        g.TrickWinner = c.Winner;
        g.TurnSeat = c.Winner;
        g.WinnerIndex = 0;
        // All 40 cards of the first hand played means that no trick is left; 12 stands for the
        // middle of the hand.
        g.HandCardsPlayed = lastTrick ? 40 : 12;
        // Card 1 is the one watched for landing because the winner's card is at index 0. Bringing
        // any other card near its target would not end the move.
        AboutToLand(g.Table[1]);
        game->Sound.Clear();
        StepTrickToPile(g);

        const PileRec& pile = g.Piles[static_cast<std::size_t>(c.Pile)];
        SCOPED_TRACE(lastTrick ? "last trick" : "a trick");
        EXPECT_EQ(pile.PileCount, 4);
        EXPECT_EQ(pile.TakenCount, 4);
        EXPECT_EQ(std::vector<int16>(pile.TakenIds.begin(), pile.TakenIds.begin() + 4), Cards("C9 C14 H3 C16"));
        EXPECT_EQ(pile.Pile[2].Card, Card("H3"));
        EXPECT_TRUE(pile.Pile[3].Present);
        EXPECT_EQ(g.TableCount, 0);
        EXPECT_EQ(g.TableIdCount, 0);
        EXPECT_FALSE(g.Table[0].InTrick);
        EXPECT_FALSE(g.TableSpotUsed[1]);
        EXPECT_FALSE(AnyCardMoving(g));
        // A turn step lowers the seat by one, so winner 3 is stored as 0 and the next step wraps
        // back to 3.
        EXPECT_EQ(g.TurnSeat, (c.Winner + 1) % 4) << "one up; the next step gives the lead back to the winner";
        // EndOfMatch follows the last trick of this first hand too, not just that of the tenth.
        // The sheet row and the Intro sound show that the hand was scored in the same step.
        EXPECT_EQ(g.GameState, lastTrick ? StateId::EndOfMatch : StateId::NormalPlay);
        EXPECT_EQ(g.SheetRows, lastTrick ? 1 : 0);
        EXPECT_EQ(game->Sound.Count(SoundId::Intro), lastTrick ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seats, TakingATrick,
                         ::testing::Values(PileCase{false, 0, 0}, PileCase{false, 1, 1}, PileCase{false, 2, 2},
                                           PileCase{false, 3, 3}, PileCase{true, 0, 0}, PileCase{true, 1, 1},
                                           PileCase{true, 2, 0}, PileCase{true, 3, 1}));

TEST(Sorting, FamiliesCHDSEachFromItsHighestRank)
{
    auto game = PreparedGame();
    GameData& g = game->g;
    g.HandNo = 5; // six cards
    test::GiveHand(g, 0, "H5 C2 S16 D3 C14 H12");
    // Leaves a hole in the middle of the row, which the sort has to step over: the five remaining
    // cards fill slots 0, 1, 2, 4 and 5.
    g.Seat[0].Hand[3].Present = false; // the D 3 has been played
    const auto ids = g.Seat[0].HandIds;
    std::array<float, 6> xs{};
    for (std::size_t i = 0; i < 6; ++i) {
        // Gives each slot its own position. Sorting exchanges the cards between slots but must
        // leave these X values where they are, or the row would be drawn out of order.
        g.Seat[0].Hand[i].X = static_cast<float>(100 + 33 * i);
        xs[i] = g.Seat[0].Hand[i].X;
    }
    SortHumanHand(g);
    EXPECT_EQ(test::PresentCards(g, 0), Cards("C14 C2 H12 H5 S16"));
    EXPECT_EQ(g.Seat[0].Hand[3].Card, Card("D3")) << "a slot no longer present keeps its card";
    EXPECT_EQ(g.Seat[0].HandIds, ids) << "the id list stays as dealt";
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(g.Seat[0].Hand[i].X, xs[i]);
    }
}

} // namespace
} // namespace corvane
