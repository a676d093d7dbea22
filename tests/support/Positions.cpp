/*
 * Builds game positions from card texts by writing straight into GameData, without dealing or
 * playing. SetUp fills the table, one seat's hand, the piles and one deck card, using Cards and
 * CardId to read the texts. The setters overwrite only the slots they need, so they are meant for
 * a game fresh from NewGame.
 */
#include "Positions.h"


#include <gtest/gtest.h>


namespace corvane::test {

std::unique_ptr<GameData> NewGame(int16 players, bool partnerships)
{
    PlayOptions options;
    options.PlayerCount = players;
    options.Partnerships = partnerships;
    auto g = std::make_unique<GameData>(options);
    // SetUp uses HandNo to look up CardsPerHand.
    g->HandNo = 1;
    return g;
}

void SetTable(GameData& g, std::string_view cards)
{
    const auto ids = Cards(cards);
    g.TableCount = static_cast<int16>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        g.Table[i].Card = ids[i];
        g.Table[i].Present = true;
        g.Table[i].FaceUp = true;
    }
}

void SetHandIds(GameData& g, int16 seat, std::string_view cards)
{
    const auto ids = Cards(cards);
    const auto s = static_cast<std::size_t>(seat);
    SeatRec& seatRec = g.Seat[s];
    seatRec.HandCount = static_cast<int16>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        seatRec.HandIds[i] = ids[i];
    }
}

void SetHumanHand(GameData& g, std::string_view cards)
{
    const auto ids = Cards(cards);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        CardRec& rec = g.Seat[0].Hand[i];
        rec.Card = ids[i];
        rec.Present = true;
        rec.FaceUp = true;
        rec.X = static_cast<float>(155 + 33 * i);
        rec.Y = 420;
        rec.Width = 102;
        rec.Height = 153;
    }
    // Seat 0 keeps its cards twice, as records and as ids; both must agree.
    SetHandIds(g, 0, cards);
}

void SetUp(GameData& g, const Position& p, int16 seat)
{
    EXPECT_EQ(g.PlayerCount, p.Players) << "the game is made for the position's players";
    SetTable(g, p.Table);
    if (seat == 0) {
        SetHumanHand(g, p.Hand);
    } else {
        SetHandIds(g, seat, p.Hand);
    }
    const auto taken = Cards(p.Piles);
    // Deals the cards round the piles: the fifth goes to pile 0 again. PileCount is not reset, so
    // a second call adds to the piles.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::size_t pile = i % 4;
        PileRec& rec = g.Piles[pile];
        rec.Pile[static_cast<std::size_t>(rec.PileCount++)].Card = taken[i];
    }
    // The first deck place after four full hands: with 5 cards a hand, index 20.
    const int position = 4 * g.Cards.CardsPerHand[static_cast<std::size_t>(g.HandNo)];
    g.Deck[static_cast<std::size_t>(position)].Card = CardId(p.Undealt);
}

} // namespace corvane::test
