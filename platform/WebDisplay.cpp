/*
 * Hands the changed parts of the back buffer to the page's script and asks it for the canvas size.
 * What changed is decided by tiles_ alone; the caller's rectangles are not used.
 */
#include "platform/WebDisplay.h"

#include <emscripten/emscripten.h>

namespace corvane {
namespace {

// The page's presenter (web/page/present.js).
EM_JS(void, PresentRect, (const std::uint16_t* pixels, int pitch, int width, int height, int x, int y, int w, int h), {
    Module.presentRect(pixels, pitch, width, height, x, y, w, h);
});

EM_JS(int, CanvasWidth, (), { return Module.canvasSize()[0]; });
EM_JS(int, CanvasHeight, (), { return Module.canvasSize()[1]; });

} // namespace

void WebDisplay::OutputSize(std::int32_t& width, std::int32_t& height) const
{
    width = CanvasWidth();
    height = CanvasHeight();
}

void WebDisplay::FlipScreen(const Surface& backBuffer, std::span<const PixelRect>)
{
    // The stored size starts at 0 x 0, so the first real buffer also resets the tiles.
    if (backBuffer.Width != bufferWidth_ || backBuffer.Height != bufferHeight_) {
        bufferWidth_ = backBuffer.Width;
        bufferHeight_ = backBuffer.Height;
        tiles_.Reset(bufferWidth_, bufferHeight_);
    }
    const std::span<const PixelRect> changed = tiles_.Compare(backBuffer);
    lastFlipChanged_ = !changed.empty();
    // The page gets the start of the whole buffer with each rectangle, and finds the rectangle's
    // pixels by x, y and the pitch in pixels.
    for (const PixelRect& r : changed)
        PresentRect(backBuffer.Pixels.data(), backBuffer.Pitch, backBuffer.Width, backBuffer.Height, r.X, r.Y, r.W,
                    r.H);
}

Letterbox WebDisplay::PointerMapping() const
{
    // The page maps its own coordinates into the table's.
    return {0, 0, 1, 1, 1, 1};
}

} // namespace corvane
