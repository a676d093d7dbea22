#pragma once
// The picture of one frame: background, the score page's corner blit, the
// table with its sheet and texts, the mark of a game held by P, and the
// pointer on top.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/DrawTable.h"
#include "render/Graphics.h"

namespace corvane {

inline constexpr int32 ScorePageCornerX = 780;
inline constexpr int32 ScorePageCornerY = 5;
inline constexpr int32 PointerHotSpot = 16;
inline constexpr int32 PointerSize = 32;

void DrawFramePicture(const GameData& g, Graphics& gfx, DrawState& draw, const TableClock& clock, int32 mouseX,
                      int32 mouseY);

} // namespace corvane
