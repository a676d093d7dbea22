#pragma once
// The re-ordering of the human's hand: the cards of slots 1..n slide onto
// slot 0, are sorted while stacked, and spread back to their slots.

#include "game/GameData.h"

namespace corvane {

// Sends the present cards of slots 1..n onto (x, y), remembering their slots.
void GatherHand(GameData& g, float x, float y);

// Sends them back to the remembered slot positions.
void SpreadHand(GameData& g);

// Advances the moving cards of slots 1..n and tests the landing of the
// highest moving one.
void StepHandCards(GameData& g);

// Stops slots 1..n wherever they are.
void StopHandCards(GameData& g);

// Whether the hand holds cards enough to re-order: a single card has no
// other card to gather, so its re-ordering would never end.
bool CanReorderHand(const GameData& g);

} // namespace corvane
