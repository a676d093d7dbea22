#pragma once
// The set-up of a hand: new match, reset, shuffle, start seat, deck pile.

#include "game/GameData.h"

namespace corvane {

// Advances the hand (a new match after the tenth), resets the per-hand
// tables, shuffles, chooses the start seat and sets "DEALING CARDS".
void NewHand(GameData& g);

// Leaves the match where it stands, whatever moves, and deals hand 1 of a
// new one with zero totals and new names.
void StartNewMatch(GameData& g);

// Deck(0..59).Card becomes a random order of the 60 ids, by rejection.
void ShuffleDeck(GameData& g);

// A random seat the first time in a run, then one seat further in the
// order of play each time.
int16 ChooseStartSeat(GameData& g);

// PlayOrder lists the seats from TurnSeat upwards, wrapping to 0.
void BuildPlayOrder(GameData& g);

// Lays out up to eight undealt cards from DeckTop, deeper ones peeking out left.
void LayOutDeckPile(GameData& g);

} // namespace corvane
