#pragma once
// Sprite blits at a scale other than 1: the blit is clipped and accepted in
// table coordinates exactly as at scale 1, then its destination edges map to
// round(edge * k) and its source corner to round(corner * k). Two pieces that
// touch in table coordinates touch in the back buffer, with no gap or overlap.

#include "platform/DrawState.h"
#include "platform/Surface.h"

#include <cstdint>

namespace corvane {

// round(value * scale), halves away from zero.
std::int32_t ScaledEdge(std::int32_t value, double scale);

// The table-coordinate size of a surface.
std::int32_t BaseWidthOf(const Surface& surface);
std::int32_t BaseHeightOf(const Surface& surface);

// The back buffer for a table of width x height at scale: round(width * k) x
// round(height * k) pixels, the clip rectangle the whole table.
void SetDrawScale(DrawState& state, double scale, std::int32_t width, std::int32_t height);

// Cuts a blit of rect to (x, y), both in back-buffer pixels, down to the
// pixels of clip, moving the source corner as far as the destination's.
// False when nothing of it is left.
bool ClipToPixels(const PixelRect& clip, BlitRect& rect, std::int32_t& x, std::int32_t& y);

// A blit of rect (table coordinates, all zero: the whole picture) to (x, y),
// already clipped to ClipRect, onto the scaled back buffer.
void BlitScaled(DrawState& state, const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y,
                bool transparent);

} // namespace corvane
