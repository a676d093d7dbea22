#pragma once
// Whole numbers from the game's one random source.

#include "game/GameData.h"

namespace corvane {

// The integer part of draw x n: 0..n-1 for n > 0. The product is taken in
// double so that a draw just below 1 never reaches n.
inline int32 DrawBelow(GameData& g, int32 n)
{
    const double draw = g.Svc.Random->Draw();
    return static_cast<int32>(draw * n);
}

} // namespace corvane
