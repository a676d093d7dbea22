#pragma once
// The keyboard commands and the click of a frame: Escape, P, R, then the
// left button.

#include "app/FrameInput.h"
#include "game/GameData.h"

namespace corvane {

// Steps of the frame before any drawing: Escape ends, P toggles the pause
// once per press, R starts the re-ordering right after the deal, a click
// starts the next hand or picks the human's card, then the keys of play
// without the mouse. Sets PickedSlot.
FrameResult HandleFrameInput(GameData& g, const FrameInput& in);

// Whether R may start the re-ordering now.
bool MayReorderNow(const GameData& g);

// Whether a click (or Enter) may pick the human's card now.
bool HumanMayPick(const GameData& g);

// What a click on the score sheet does: the next hand, even while paused.
void ContinueFromScoreSheet(GameData& g);

} // namespace corvane
