#pragma once
// Play without the mouse: Left and Right move a highlight over the human's
// cards while the human may pick, Enter or Space plays the highlighted card
// as a click on it would, and on the score sheet continues as a click does.

#include "app/FrameInput.h"
#include "game/GameData.h"

namespace corvane {

// One step per key press (held keys act once). Sets PickedSlot when the
// highlighted card is played; starts the next hand from the score sheet.
void HandlePlayKeys(GameData& g, const FrameInput& in);

// The Hand(0) slot of the leftmost card at rest that may be played, or -1.
int16 FirstPlayableSlot(const GameData& g);

} // namespace corvane
