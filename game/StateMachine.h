#pragma once
// One step of the game per frame: advance what travels, or start the next
// journey of the current state.

#include "game/GameData.h"

namespace corvane {

// One step of the state in GameState.
void DispatchState(GameData& g);

// "PAUSED" for ms milliseconds of the tick clock, then back to the state now set.
void StartWait(GameData& g, int32 ms);

// Advances a moving card one frame and hands it to the landing action.
void StepCard(GameData& g, CardRec& rec);

// Advance every moving table card; only one watched card is tested for
// landing, since the whole group lands in the same frame.
void StepTrickGathering(GameData& g);
void StepTrickToPile(GameData& g);

} // namespace corvane
