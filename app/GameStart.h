#pragma once
// The game start, the frame loop and the end of the game. Each returns the
// program's exit status instead of ending the process, so the caller (and a
// test) decides what happens next.

#include "app/GameRun.h"
#include "app/FrameInput.h"

namespace corvane {

// Seeds the random source, chooses the names, opens display, input and
// sound, loads sounds and pictures, sets up the first hand, deletes the
// unpacked tree and runs the loop. Options and layout are already in
// run.Game; run.TreeBase holds the unpacked tree.
int GameInit(GameRun& run);

// Frames until Escape, the window's close or a failure; then the end.
int MainLoop(GameRun& run);

// One frame. A frame whose picture equals the one on screen is neither drawn
// nor presented; the loop then sleeps until the next refresh tick.
FrameResult Frame(GameRun& run);

// Makes sure the display can be drawn on; after a loss waits for it and
// loads the pictures again (from memory). Returns a failure of the reload.
std::optional<ErrorReport> CheckDisplay(GameRun& run);

// Releases the resources in order and ends with status 0.
int EndGame(GameRun& run);

// Ends with the report of a failed step: status 1.
int EndWithReport(GameRun& run, const ErrorReport& report);

} // namespace corvane
