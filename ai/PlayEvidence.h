#pragma once
// What the plays of the seats that choose by the book's rule tell of their
// hands. The book's player always plays a card it scores highest, so a deal
// of the unseen cards under which it would not have chosen what it played is
// unlikely: the fewer such plays a deal needs, the likelier it is.

#include "ai/SeatKnowledge.h"

#include <array>

namespace corvane {

// One card a seat chose earlier in the hand, and what it chose from.
struct PastChoice {
    int Seat = 0;
    int Card = 0;
    CardMask PlayedBefore = 0; // every card played before it this hand
    CardMask PlayedSince = 0;  // the seat's own cards played from this one on
    TrickState Trick;          // the trick as the seat found it
};

struct PlayEvidence {
    std::array<PastChoice, MaxHandPlays> Choices{};
    int Count = 0;
    int Players = 4;
};

// The choices of the seats in k.BookSeats, from the record of the hand.
PlayEvidence EvidenceOf(const SeatKnowledge& k);

// How many of the seat's past choices the book's rule would not have made,
// had the seat held `hand` now (with the cards it has played since) and
// the undealt card been `undealt`.
int UnlikelyChoices(const PlayEvidence& e, int seat, CardMask hand, CardMask undealt);

} // namespace corvane
