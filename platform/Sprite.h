#pragma once
// Sprite blits into the back buffer, clipped in software against ClipRect
// before the blitter sees them.

#include "platform/DrawState.h"
#include "platform/Surface.h"

#include <cstdint>

namespace corvane {

struct ClippedBlit {
    BlitRect Rect;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The four clipping steps, in this order, in 32-bit arithmetic: the right and
// bottom edges are cut with the point passed in, then the left and top edges
// move the point. The result may be empty or inverted (the blitter rejects
// it); the all-zero rectangle is left as it is unless the left or top edge cuts.
ClippedBlit ClipSprite(const BlitRect& rect, std::int32_t x, std::int32_t y, const BlitRect& clip);

// Copies rect of source to (x, y) of the back buffer, clipped to ClipRect,
// keyed when transparent. A blit the blitter rejects draws nothing.
void BlitSprite(DrawState& state, const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y,
                bool transparent);

// The pointer: (0, 0, width, height) of the surface with its hot spot at the
// mouse position. Reading the mouse is the caller's.
void DrawMouseCursor(DrawState& state, const Surface& surface, std::int32_t hotSpotX, std::int32_t hotSpotY,
                     std::int32_t width, std::int32_t height, bool transparent, std::int32_t mouseX,
                     std::int32_t mouseY);

} // namespace corvane
