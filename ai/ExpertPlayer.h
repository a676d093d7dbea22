#pragma once
// The expert level's choice of card. For every card its seat may play it
// deals the cards it cannot see many times over, keeping to what the play
// has shown (the voids the rules reveal, and weighing the deals by how well
// they fit the choices of the seats that play by the book), plays each deal
// out to the end of the hand (the other seats by the book's rule, its own
// seat trying each card it may play by the same rule), and plays the card
// with the best expected worth for its side. It reads only what its seat may
// know (never another hand, the deck's order or the undealt card), thinks
// through as many deals as a fixed amount of play allows, and draws them
// from its own stream, so a seed gives one game.

#include "ai/SeatKnowledge.h"
#include "game/SeatView.h"

#include <array>
#include <cstdint>

namespace corvane {

// The expert's seed, made from the game's seed: the game's own random source
// is never drawn from, so the deals and everything else the game draws stay
// as they are.
std::uint64_t ExpertSeedOf(std::uint32_t gameSeed);

// What a way the hand ends is worth to the seat's side, from 0 to 1, given
// the tricks every seat takes from the seat's turn on: the chance to win the
// match from the score it leaves, with the tricks of the hands still to come
// as the spread (a tie goes to the human). Early in the match this comes
// near the margin of tricks this hand, in the last hand it is the match
// alone.
double OutcomeWorth(const SeatKnowledge& k, const std::array<int, 4>& tricksFromNow);

// The card to play. The stream for this choice is the seed's, keyed by the
// position the seat knows, so the choice depends on nothing else (not on
// when or where it is worked out).
int16 ExpertCard(const SeatKnowledge& k, std::uint64_t seed);

// The same from the seat's view: what the game calls for a seat at the
// expert level, and what a hint for the human's seat would show.
int16 ExpertCard(const SeatView& v, std::uint64_t seed);

} // namespace corvane
