#pragma once
// The frame around the card the keyboard would play: gold with a dark rim,
// like the game's gold lettering, around the part of the card that shows
// from under its neighbours (its corner index included), so that it marks
// one card and no neighbour's index.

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

// The width of Hand(0)(slot) that no later slot's card covers, in table
// coordinates, for cards of the given size.
int VisibleWidth(const GameData& game, int slot, int cardWidth, int cardHeight);

// Draws the frame around the visible part of Hand(0)(slot); nothing for
// slot -1 or without the frame picture.
void DrawHighlightFrame(const GameData& game, const Graphics& gfx, DrawState& state, int slot);

} // namespace corvane
