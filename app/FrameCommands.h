#pragma once
// The keyboard commands and the click of a frame: Escape, Ctrl+Q, Ctrl+N, M,
// F1, P, R, then the left button.

#include "app/FrameInput.h"
#include "game/GameData.h"

namespace corvane {

// How long a first Ctrl+N waits for the second that confirms it.
inline constexpr std::uint32_t NewMatchConfirmMilliseconds = 4000;

// Steps of the frame before any drawing: a lost focus holds the game, the
// help takes every key while it shows, Escape and Ctrl+Q end, Ctrl+N twice
// asks for a new match, M switches the sound, F1 shows the help, P toggles
// the pause once per press, R starts the re-ordering right after the deal,
// a click starts the next hand or picks the human's card, then the keys of
// play without the mouse. Sets PickedSlot.
FrameResult HandleFrameInput(GameData& g, const FrameInput& in);

// The system cursor shows while the game is held (its own pointer stands
// still) and while the pointer is off the table.
bool SystemCursorWanted(const GameData& g, const FrameInput& in);

// Whether R may start the re-ordering now.
bool MayReorderNow(const GameData& g);

// Whether a click (or Enter) may pick the human's card now.
bool HumanMayPick(const GameData& g);

// What a click on the score sheet does: the next hand, even while paused.
void ContinueFromScoreSheet(GameData& g);

} // namespace corvane
