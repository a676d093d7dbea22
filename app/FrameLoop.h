#pragma once
// The frame loop of the running game. Each frame reads the input, runs the
// game's steps and draws and presents its picture, unless that equals the
// one on screen.

#include "app/FrameInput.h"
#include "app/GameRun.h"

namespace corvane {

// Frames until Escape, the window's close or a failure; then the end.
int MainLoop(GameRun& run);

// One frame. A frame whose picture equals the one on screen is neither drawn
// nor presented; the loop then sleeps until the next refresh tick, or while
// the game only waits, until something can change.
FrameResult Frame(GameRun& run);

} // namespace corvane
