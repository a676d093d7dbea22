/*
 * Follows a hand from the shuffle to the last dealt card. NewHand clears what the previous hand
 * left, moves the starting seat on, lays out the deck and leaves the game in DealingCards;
 * DispatchState must then be called frame after frame until the deal reaches NormalPlay. The
 * smaller tests take single parts of this, such as the shuffle or the deck pile, and call them
 * directly. The seat index falls by one from turn to turn, which explains the modulo arithmetic in
 * many expectations.
 */
#include "GameTestSupport.h"

#include "game/CardModel.h"
#include "game/HandSetUp.h"
#include "game/StateMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace corvane {
namespace {

using test::PreparedGame;

// Snapshot of the four hand sizes. The deal test compares two of these to see which seat a card
// has just reached.
std::array<int16, 4> HandCounts(const GameData& g)
{
    std::array<int16, 4> counts{};
    for (std::size_t s = 0; s < counts.size(); ++s)
        counts[s] = g.Seat[s].HandCount;
    return counts;
}

TEST(Shuffle, PlacesEveryIdOnceInTheOrderOfFirstDraws)
{
    for (std::uint32_t seed : {1u, 2u, 99u, 123456u}) {
        auto game = PreparedGame(4, false, false, seed);
        GameData& g = game->g;
        // The recorder wraps the game's own random source, so the draws stay those of the seed
        // while the test can replay them afterwards.
        test::RecordingRandom recording(*g.Svc.Random);
        g.Svc.Random = &recording;
        ShuffleDeck(g);

        // Rejection: each draw is a candidate id, repeats are drawn again.
        std::vector<int16> expected;
        for (float r : recording.Draws) {
            // Must match the mapping used by the shuffle: the draw is scaled to 60 and truncated,
            // so 0.5 gives id 30. Keeping only first occurrences then rebuilds the expected deck
            // order.
            const auto id = static_cast<int16>(static_cast<double>(r) * 60);
            if (std::find(expected.begin(), expected.end(), id) == expected.end()) {
                expected.push_back(id);
            }
        }
        ASSERT_EQ(expected.size(), 60u) << "the last draw completes the deck";
        std::vector<int16> deck;
        for (int i = 0; i < 60; ++i) {
            deck.push_back(g.Deck[static_cast<std::size_t>(i)].Card);
            EXPECT_EQ(g.ShuffleDrawn[static_cast<std::size_t>(i)], deck.back());
        }
        EXPECT_EQ(deck, expected);
        // The entry after the sixty ids keeps -1, so the list of drawn ids must not run past the
        // deck.
        EXPECT_EQ(g.ShuffleDrawn[60], -1);
        EXPECT_EQ(g.Cards.DeckSize, 60);
    }
}

TEST(StartSeat, RandomOnceThenOneSeatOnInTheOrderOfPlay)
{
    for (int16 players : {int16{3}, int16{4}}) {
        auto game = PreparedGame(players);
        GameData& g = game->g;
        ASSERT_TRUE(g.StartSeatChosen);
        ASSERT_GE(g.StartSeat, 0);
        ASSERT_LT(g.StartSeat, players);
        int16 expected = g.StartSeat;
        // Twenty-five hands run past the end of two ten-hand matches, so the rotation has to carry
        // on into a new match rather than draw a random seat again.
        for (int hand = 0; hand < 25; ++hand) {
            // Counts down and wraps from 0 to the highest seat: with four players, 2 is followed
            // by 1, 0, 3 and 2 again.
            expected = static_cast<int16>(expected == 0 ? players - 1 : expected - 1);
            const std::size_t before = game->Sound.Total();
            NewHand(g);
            EXPECT_EQ(g.StartSeat, expected);
            EXPECT_EQ(g.TurnSeat, expected);
            EXPECT_EQ(game->Sound.Total(), before + 1) << "only the shuffle sound";
        }
    }
}

TEST(PlayOrder, SeatsFromTurnSeatUpwards)
{
    struct Case {
        int16 Players, Turn;
        std::vector<int16> Order;
    };
    for (const Case& c : {Case{4, 0, {0, 1, 2, 3}}, Case{4, 3, {3, 0, 1, 2}}, Case{4, 2, {2, 3, 0, 1}},
                          Case{3, 1, {1, 2, 0}}, Case{3, 0, {0, 1, 2}}}) {
        GameData g(test::OptionsFor(c.Players));
        g.TurnSeat = c.Turn;
        BuildPlayOrder(g);
        // Only the first Players entries are compared; with three players the fourth has no
        // defined meaning here.
        EXPECT_EQ(std::vector<int16>(g.PlayOrder.begin(), g.PlayOrder.begin() + c.Players), c.Order);
    }
}

TEST(DeckPile, LaysOutAtMostEightCardsFromTheTop)
{
    struct Case {
        int16 DeckTop, First, Last;
    };
    // With the top at 52 the eight cards 52 to 59 just fit; at 53 the pile has to stop at card 59
    // and shows seven.
    for (const Case c : {Case{0, 0, 7}, Case{53, 53, 59}, Case{52, 52, 59}, Case{40, 40, 47}}) {
        auto game = PreparedGame();
        GameData& g = game->g;
        for (CardRec& rec : g.Deck) {
            // Cleared first, so that a card found present afterwards was put there by
            // LayOutDeckPile.
            rec.Present = false;
            rec.X = -1;
        }
        g.DeckTop = c.DeckTop;
        g.DeckX = 100;
        g.DeckY = 50;
        LayOutDeckPile(g);
        for (int i = 0; i < 62; ++i) {
            const CardRec& rec = g.Deck[static_cast<std::size_t>(i)];
            SCOPED_TRACE(i);
            if (i < c.First || i > c.Last) {
                EXPECT_FALSE(rec.Present);
                continue;
            }
            EXPECT_TRUE(rec.Present);
            EXPECT_FALSE(rec.FaceUp);
            // Each card lies 1 px left of the one before it: the top card is at 108 and the eighth
            // at 101.
            EXPECT_EQ(rec.X, 100 + 8 - (i - c.DeckTop));
            EXPECT_EQ(rec.HomeX, rec.X);
            EXPECT_EQ(rec.Y, 50);
            EXPECT_EQ(rec.HomeY, 50);
        }
    }
}

TEST(NewHand, CentresTheHumanRowForTheCardsOfTheHand)
{
    auto game = PreparedGame();
    GameData& g = game->g;
    // Hand n deals 11 - n cards: 191.5 and 290.5 round to the even neighbour.
    const std::array<int16, 11> expected = {0, 175, 192, 208, 224, 241, 258, 274, 290, 307, 324};
    for (int16 hand = 1; hand <= 10; ++hand) {
        EXPECT_EQ(g.HandNo, hand);
        EXPECT_EQ(g.HumanRowX, expected[static_cast<std::size_t>(hand)]) << "hand " << hand;
        for (int i = 0; i < HandSlotsUsed; ++i) {
            EXPECT_EQ(g.Seat[0].Hand[static_cast<std::size_t>(i)].HomeX, g.HumanRowX + 33 * i);
        }
        NewHand(g);
    }
    // The call made in hand 10 wraps to hand 1, although no hand was scored in this loop.
    EXPECT_EQ(g.HandNo, 1);
}

TEST(NewHand, ResetsTheTablesAndSetsUpTheDeal)
{
    for (int16 players : {int16{3}, int16{4}}) {
        auto game = PreparedGame(players);
        GameData& g = game->g;
        // Leaves traces of a half-played hand in the seats, piles, table and picking flags, so
        // that each reset checked below has something to undo.
        for (SeatRec& seat : g.Seat)
            seat.HandCount = 3;
        for (std::size_t p : {0u, 2u}) {
            g.Piles[p].TakenCount = static_cast<int16>(4 * (p + 1));
            g.Piles[p].PileCount = static_cast<int16>(4 * (p + 1));
        }
        g.Piles[2].Pile[5].Present = true;
        g.TableCount = 2;
        g.HumanToPlay = true;
        g.PickLocked = true;
        g.PickedSlot = 4;
        game->Sound.Clear();
        NewHand(g);

        EXPECT_EQ(g.GameState, StateId::DealingCards);
        EXPECT_EQ(HandCounts(g), (std::array<int16, 4>{}));
        for (const PileRec& pile : g.Piles) {
            EXPECT_EQ(pile.TakenCount, 0);
            EXPECT_EQ(pile.PileCount, 0);
        }
        EXPECT_FALSE(g.Piles[2].Pile[5].Present);
        EXPECT_EQ(g.TableCount, 0);
        EXPECT_FALSE(g.HumanToPlay);
        EXPECT_FALSE(g.PickLocked);
        EXPECT_EQ(g.PickedSlot, -1);
        EXPECT_EQ(g.DeckTop, 0);
        EXPECT_EQ(g.DealPos, 0);
        EXPECT_EQ(g.DealtCount, 0);
        EXPECT_EQ(g.PlayOrder[0], g.StartSeat);
        EXPECT_EQ(game->Sound.Count(SoundId::Shuffle), 1);
        // The deck stands by the seat after the one that starts.
        const int16 deckSeat = static_cast<int16>((g.StartSeat + 1) % players);
        EXPECT_EQ(g.DeckX, 5);
        EXPECT_EQ(g.DeckY, players == 3 ? 190 : 5);
        EXPECT_EQ(g.DeckY, g.Layout.DeckSpotY[static_cast<std::size_t>(deckSeat)]);
        // The pile starts 8 px right of the deck spot and its eighth card ends 1 px right of it.
        EXPECT_EQ(g.Deck[0].X, g.DeckX + 8);
        EXPECT_EQ(g.Deck[7].X, g.DeckX + 1);
        // Slots 8 to 11 lie beyond the eight cards of the visible pile, yet they must be present
        // too, since the deal will reach them.
        for (std::size_t i = 0; i < 12; ++i) {
            EXPECT_TRUE(g.Deck[i].Present);
            EXPECT_FALSE(g.Deck[i].FaceUp);
        }
        for (std::size_t i = 0; i < HandSlotsUsed; ++i) {
            EXPECT_FALSE(g.Seat[0].Hand[i].Present);
            EXPECT_EQ(g.Seat[1].Hand[i].HomeX, 400);
            // Seats 1 and 3 hold their cards in a column, 8 px apart in Y; seat 2 holds a row with
            // the same spacing in X.
            EXPECT_EQ(g.Seat[1].Hand[i].HomeY, 260 + 8 * static_cast<int>(i));
            EXPECT_EQ(g.Seat[2].Hand[i].HomeX, 200 + 8 * static_cast<int>(i));
            EXPECT_EQ(g.Seat[3].Hand[i].HomeY, 260 + 8 * static_cast<int>(i));
        }
    }
}

TEST(NewHand, AfterTheTenthHandStartsANewMatch)
{
    auto game = PreparedGame();
    GameData& g = game->g;
    g.HandNo = 10;
    g.NewMatchPending = true;
    g.SheetRows = 10;
    g.HandsPlayed = 10;
    g.TotalScore = {20, 15, 10, 10};
    // One-letter names cannot pass the length check of 4 below, so the test notices if a name is
    // left as it was.
    g.Seat[1].PlayerName = "x";
    g.Seat[2].PlayerName = "y";
    g.Seat[3].PlayerName = "z";
    NewHand(g);
    EXPECT_EQ(g.HandNo, 1);
    EXPECT_FALSE(g.NewMatchPending);
    EXPECT_EQ(g.SheetRows, 0);
    EXPECT_EQ(g.HandsPlayed, 0);
    EXPECT_EQ(g.TotalScore, (std::array<int16, 4>{}));
    for (std::size_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(g.Seat[s].PlayerName.size(), 4u) << "new names from the name table";
    }
}

// Seats in the order they receive the cards of a whole deal.
struct DealCase {
    int16 Players;
    int16 HandNo;
    bool Slow;
};

class Deal : public ::testing::TestWithParam<DealCase> {};

TEST_P(Deal, OneCardAtATimeInTheOrderOfPlayFromTheFrontOfTheDeck)
{
    const DealCase c = GetParam();
    auto game = PreparedGame(c.Players, false, c.Slow, 5);
    GameData& g = game->g;
    // NewHand adds one to HandNo, so the hand before the wanted one is set; for the first hand
    // this is 0.
    g.HandNo = static_cast<int16>(c.HandNo - 1);
    NewHand(g);
    const int cards = g.Cards.CardsPerHand[static_cast<std::size_t>(c.HandNo)];
    const int total = cards * c.Players;
    const int16 start = g.StartSeat;

    std::vector<int16> seats;
    std::vector<int16> ids;
    int frames = 0;
    int framesOfCard = 0;
    std::array<int16, 4> before = HandCounts(g);
    // The frame limit keeps a deal that never finishes from hanging the test. Such a deal fails on
    // the number of seats collected after the loop.
    while (g.GameState == StateId::DealingCards && frames < 10000) {
        EXPECT_LT(g.DealtCount, total + 1);
        DispatchState(g);
        ++frames;
        ++framesOfCard;
        for (int16 s = 0; s < 4; ++s) {
            const auto si = static_cast<std::size_t>(s);
            // HandCount rises only when a card lands, so a change marks both the receiving seat
            // and the end of that card's flight. The old count is also the slot the card went
            // into.
            if (g.Seat[si].HandCount != before[si]) {
                ASSERT_EQ(g.Seat[si].HandCount, before[si] + 1);
                seats.push_back(s);
                ids.push_back(g.Seat[si].Hand[static_cast<std::size_t>(before[si])].Card);
                EXPECT_LE(framesOfCard, 1 + g.Layout.MoveFrames) << "start plus at most MoveFrames advances";
                framesOfCard = 0;
            }
        }
        before = HandCounts(g);
        if (static_cast<int>(seats.size()) < total) {
            EXPECT_EQ(g.GameState, StateId::DealingCards) << "the deal ends only when its last card lands";
        }
    }
    ASSERT_EQ(static_cast<int>(seats.size()), total);
    EXPECT_EQ(g.GameState, StateId::NormalPlay);
    for (int k = 0; k < total; ++k) {
        // StartSeat first, then on down the order of play.
        const int16 seat = static_cast<int16>(((start - k) % c.Players + c.Players) % c.Players);
        EXPECT_EQ(seats[static_cast<std::size_t>(k)], seat) << "card " << k;
        EXPECT_EQ(ids[static_cast<std::size_t>(k)], g.Deck[static_cast<std::size_t>(k)].Card);
    }
    for (int16 s = 0; s < c.Players; ++s) {
        EXPECT_EQ(g.Seat[static_cast<std::size_t>(s)].HandCount, cards);
        // The cards shown in the slots and the id list must agree in order as well as content.
        EXPECT_EQ(test::PresentCards(g, s),
                  std::vector<int16>(g.Seat[static_cast<std::size_t>(s)].HandIds.begin(),
                                     g.Seat[static_cast<std::size_t>(s)].HandIds.begin() + cards));
        for (int i = 0; i < cards; ++i) {
            EXPECT_EQ(g.Seat[static_cast<std::size_t>(s)].Hand[static_cast<std::size_t>(i)].FaceUp, s == 0);
        }
    }
    // Since a turn step lowers the seat by one, start 3 with four players leaves TurnSeat at 0,
    // from which the next step wraps back to 3.
    EXPECT_EQ(g.TurnSeat, (start + 1) % c.Players) << "one up, so that the first step gives the lead to StartSeat";
    EXPECT_EQ(g.DeckTop, total);
    // Any of the three flip sounds may accompany a card, so only their sum is fixed: one for each
    // card dealt.
    EXPECT_EQ(game->Sound.Count(SoundId::CardFlip) + game->Sound.Count(SoundId::CardFlip2) +
                  game->Sound.Count(SoundId::CardFlip3),
              total);
}

INSTANTIATE_TEST_SUITE_P(Hands, Deal,
                         ::testing::Values(DealCase{4, 1, false}, DealCase{4, 1, true}, DealCase{3, 1, false},
                                           DealCase{4, 10, false}, DealCase{3, 10, true}, DealCase{4, 6, false}));

} // namespace
} // namespace corvane
