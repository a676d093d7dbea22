/*
 * Creates zeroed surfaces and sets the colour key, clip rectangle and cleared buffer that drawing
 * works with.
 */
#include "platform/SurfaceOps.h"

#include <algorithm>

namespace corvane {

Surface CreateSurface(std::int32_t width, std::int32_t height)
{
    Surface s;
    s.Width = width;
    s.Height = height;
    s.Pitch = width;
    // Rows have no padding, so pixel (x, y) is at y * Width + x. Both factors are widened before
    // they are multiplied.
    s.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return s;
}

void SetSurfaceColorKey(Surface& surface, std::int16_t mode)
{
    switch (mode) {
    case 1:
        surface.HasKey = true;
        surface.Key = 0;
        break;
    case 2:
        surface.HasKey = true;
        surface.Key = KeyColour;
        break;
    // A key set earlier stays.
    default:
        break;
    }
}

void ClearBackBuffer(DrawState& state) { std::fill(state.BackBuffer.Pixels.begin(), state.BackBuffer.Pixels.end(), 0); }

void SetClipRect(DrawState& state, std::int32_t screenWidth, std::int32_t screenHeight)
{
    state.ClipRect = BlitRect{0, 0, screenWidth, screenHeight};
}

} // namespace corvane
