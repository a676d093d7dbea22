#pragma once
// Plays seat 0 through the mouse and the keyboard, as a person would: it
// clicks a visible point of the card the computer player of seat 0's level
// would play.

#include "app/FrameInput.h"
#include "game/GameData.h"

namespace corvane::sim {

struct ScreenPoint {
    int32 X = 0;
    int32 Y = 0;
};

// A point inside the card of Hand(0)(slot) that no card drawn above it
// covers; false when the card is hidden everywhere.
bool VisiblePointOf(const GameData& g, int slot, ScreenPoint& out);

// Present slot of Hand(0) holding the card, -1 if none.
int16 HumanSlotOf(const GameData& g, int16 card);

// Whether the game waits for the human's card with nothing in the way.
bool HumanCanPlayNow(const GameData& g);

// The input of seat 0 for the coming frame. `wantSort` asks for R when the
// re-ordering is possible now. `card` receives the card the click aims at,
// -1 when the input clicks none.
FrameInput HumanInput(const GameData& g, bool wantSort, int16& card);

} // namespace corvane::sim
