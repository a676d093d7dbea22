/*
 * Builds the view from which a computer player chooses a card. The seat's hand is copied, while
 * the card tables, the table, piles, plays and totals are references into the game and show later
 * changes.
 */
#include "game/SeatView.h"

#include "game/CardModel.h"

#include <algorithm>

namespace corvane {

namespace {

int16 UndealtCard(const GameData& g)
{
    // With ten cards a hand this is position 40, past the 40 cards dealt to four players or the 30
    // dealt to three. The clamp keeps the index inside the deck.
    const int position = std::clamp(4 * CardsThisHand(g), 0, static_cast<int>(g.Deck.size()) - 1);
    return g.Deck[static_cast<std::size_t>(position)].Card;
}

} // namespace

SeatView SeatViewOf(const GameData& g, int16 seat)
{
    std::array<int16, 16> handIds{};
    int16 handCount = 0;
    if (seat >= 0 && seat < static_cast<int16>(g.Seat.size())) {
        const SeatRec& own = g.Seat[static_cast<std::size_t>(seat)];
        handIds = own.HandIds;
        handCount = own.HandCount;
    }
    return {.Seat = seat,
            .PlayerCount = g.PlayerCount,
            .Partnerships = g.Partnerships,
            .HandNo = g.HandNo,
            .Cards = g.Cards,
            .Levels = g.Levels,
            .HandIds = handIds,
            .HandCount = handCount,
            .Table = g.Table,
            .TableCount = g.TableCount,
            .Piles = g.Piles,
            .Plays = g.Plays,
            .PlayCount = g.PlayCount,
            .TotalScore = g.TotalScore,
            .UndealtCard = UndealtCard(g)};
}

} // namespace corvane
