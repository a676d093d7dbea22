#pragma once
// What one seat may know of the game, and all the computer player is given:
// its own hand, the table, the taken tricks and who played each card, the
// counts, scores and options, and the one undealt card the book's player
// reads by design. No other hand and no deck order can be reached through
// it.

#include "game/GameData.h"
#include "game/Rules.h"

#include <array>

namespace corvane {

struct SeatView {
    int16 Seat;
    int16 PlayerCount;
    bool Partnerships;
    int16 HandNo;
    const CardTables& Cards;
    // How every seat chooses its cards, as the game was set up.
    SeatLevels Levels;

    // The seat's own cards in slot order (empty for a seat out of range).
    std::array<int16, 16> HandIds;
    int16 HandCount;

    // Face up on the table, the led card first.
    const TableCards& Table;
    int16 TableCount;

    // The tricks taken so far, every pile.
    const std::array<PileRec, 4>& Piles;

    // Every card of this hand that reached the table, with who played it.
    const HandPlays& Plays;
    int16 PlayCount;

    // The score sheet's totals before this hand (We and They with
    // partnerships, else one per seat).
    const std::array<int16, 4>& TotalScore;

    // The card at deck position 4 x CardsPerHand(HandNo): the deal never
    // reaches it this hand and nobody is shown it. The book's player reads
    // it; the expert does not.
    int16 UndealtCard;
};

// The view of seat (0..3) on the game as it stands; it refers to the game's
// tables, so it lasts no longer than the game.
SeatView SeatViewOf(const GameData& g, int16 seat);

inline TrickView TrickOf(const SeatView& v) { return {v.Cards, v.Table, v.TableCount}; }

} // namespace corvane
