#pragma once
// The frame around the card the keyboard would play: gold with a dark rim,
// like the game's gold lettering, drawn over the hand so that the whole card
// shows where it lies under its neighbours.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "platform/Surface.h"
#include "render/Graphics.h"

namespace corvane {

// The frame lies this far outside the card on every side.
inline constexpr int HighlightMargin = 3;

// A keyed picture of the frame for cards of the given size (table
// coordinates), made for the table's scale: made again when the scale changes.
Surface MakeHighlightFrame(int cardWidth, int cardHeight, double scale = 1.0);

// Draws the frame around Hand(0)(slot); nothing for slot -1 or without the
// frame picture.
void DrawHighlightFrame(const GameData& game, const Graphics& gfx, DrawState& state, int slot);

} // namespace corvane
