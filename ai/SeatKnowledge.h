#pragma once
// What the expert knows when its seat is to play, copied out of the seat's
// view into plain values: its own cards, the cards played and who played
// them, what the play has shown each seat does not hold, the trick, the
// counts and the scores. The undealt card is not among them. A copy lives
// on its own, so it may be thought over away from the game.

#include "ai/CardMasks.h"
#include "game/SeatView.h"

#include <array>
#include <cstdint>

namespace corvane {

struct SeatKnowledge {
    int Seat = 0;
    int PlayerCount = 4;
    bool Partnerships = false;
    int HandNo = 1;
    int HandsPerMatch = 10;
    int CardsPerPlayer = 10; // this hand

    CardMask Hand = 0;   // the seat's own cards
    CardMask Played = 0; // in the piles and on the table

    // The cards each seat holds now, and the families each is known to hold
    // none of (one bit per family number).
    std::array<int, 4> Held{};
    std::array<unsigned, 4> Voids{};

    TrickState Trick;

    // The other seats that choose by the book's rule, one bit per seat (the
    // human's seat counts among them unless set to the expert level).
    unsigned BookSeats = 0;

    // Tricks of this hand so far and the score sheet's totals, by side.
    std::array<int, 4> Taken{};
    std::array<int, 4> Totals{};

    // Tricks of the hands still to come after this one.
    int TricksAfterThisHand = 0;

    // The record of the hand, for telling positions apart.
    HandPlays Plays{};
    int PlayCount = 0;
};

SeatKnowledge KnowledgeOf(const SeatView& v);

// The side a seat plays for: with partnerships seats 0 and 2 against 1 and 3,
// else every seat alone. It is also the pile and the score column.
inline int SideOf(const SeatKnowledge& k, int seat) { return k.Partnerships ? seat % 2 : seat; }
inline int SideCount(const SeatKnowledge& k) { return k.Partnerships ? 2 : k.PlayerCount; }

// The seat that plays after the given one.
inline int NextSeat(int seat, int players) { return seat == 0 ? players - 1 : seat - 1; }

// The families each seat has shown it holds none of, from the record of the
// hand's plays: a seat that did not follow the led family holds none of it,
// and one that then did not play the family trumping the winning one holds
// none of that either. The record's tricks are PlayerCount cards each.
std::array<unsigned, 4> RevealedVoids(const HandPlays& plays, int playCount, int players);

} // namespace corvane
