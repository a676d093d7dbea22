#pragma once
// The mark shown while the player holds the game with P, so that a still
// table does not look hung.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/Graphics.h"

#include <string_view>

namespace corvane {

inline constexpr std::string_view PausedText = "PAUSED";

struct MarkPlace {
    int X = 0;
    int Y = 0;
};

// Top-left of the mark: centred on the screen, one glyph row high.
MarkPlace PausedMarkPlace(const GameData& game, int advance, int rowHeight);

// Draws the mark with the gold font of the maker's mark.
void DrawPausedMark(const GameData& game, Graphics& gfx, DrawState& state);

} // namespace corvane
