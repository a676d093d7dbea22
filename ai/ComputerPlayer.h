#pragma once
// The computer players' choice of card. Deterministic, and it reads only what
// the seat may know: piles, table, its own hand and the one undealt card.

#include "game/GameData.h"

namespace corvane {

// Card id to play for seat 1..3 (= TurnSeat). Changes nothing.
int16 ChooseCard(const GameData& g, int16 seat);

} // namespace corvane
