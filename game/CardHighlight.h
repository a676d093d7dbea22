#pragma once
// The keyboard's highlight over the human's hand, as the table shows it.

#include "game/GameData.h"

namespace corvane {

// The Hand(0) slot to draw highlighted, or -1: only after the first arrow
// key, while the human may pick a card (or the game is held by P then), and
// only on a card at rest in the hand.
int16 HighlightedSlot(const GameData& g);

} // namespace corvane
