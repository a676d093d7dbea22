#pragma once
// A hand played to its end in the expert's head, every seat by the book's
// rule: the same scores as the book's player, worked out over card masks,
// with nothing allocated. This is the inner loop of the expert's choice.

#include "ai/CardMasks.h"

#include <array>

namespace corvane {

struct PlayState {
    std::array<CardMask, 4> Hands{};
    CardMask Played = 0;  // in the piles and on the table
    CardMask Undealt = 0; // the one undealt card the book's players read
    TrickState Trick;
    int ToPlay = 0;
    int Players = 4;
    std::array<int, 4> Tricks{}; // taken from here on, by seat
};

// The card the book's player at the seat to play would choose: its best
// score, and among equal scores the lowest card id (the book takes the
// earliest in its hand, which a deal in the head does not have).
int BookCard(const PlayState& s);

// Whether the book's player holding `hand` could choose the card in this
// trick: it may be played and no card it may play scores higher, counting
// as known the cards played before and the undealt card.
bool BookMayChoose(CardMask hand, const TrickState& trick, int players, CardMask playedBefore, CardMask undealt,
                   int card);

// The seat to play plays the card; a full trick goes to its winner, who
// leads the next.
void PlayCard(PlayState& s, int card);

// Every seat plays by the book's rule until the hands are empty. Returns the
// cards played.
int PlayOut(PlayState& s);

// The same, but at each of its turns `seat` plays the card whose play-out by
// the book's rule brings its side the most tricks, as if it saw the deal in
// its head whole. Returns the cards played, those of its trials included.
int PlayOutLookingAhead(PlayState& s, int seat, bool partnerships);

} // namespace corvane
