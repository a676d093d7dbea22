#pragma once
// What must hold after every frame of a match.

#include "game/GameData.h"

#include <string>

namespace corvane::test {

// Empty when all holds, else what broke.
std::string BrokenInvariant(const GameData& g);

} // namespace corvane::test
