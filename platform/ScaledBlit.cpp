/*
 * Draws sprites given in table coordinates onto a back buffer of another size. SetDrawScale has to
 * run first: it stores the scale and makes the buffer, whose base size BlitScaled uses to decide
 * whether a blit is accepted. BlitScaled then rounds the edges to buffer pixels, cuts the result
 * to PixelClip if one is set, and paints it, tells the Recorder, or both.
 */
#include "platform/ScaledBlit.h"

#include "platform/Blitter.h"
#include "platform/SurfaceOps.h"

#include <algorithm>
#include <cmath>

namespace corvane {

std::int32_t ScaledEdge(std::int32_t value, double scale)
{
    return static_cast<std::int32_t>(std::lround(static_cast<double>(value) * scale));
}

std::int32_t BaseWidthOf(const Surface& surface) { return surface.BaseWidth > 0 ? surface.BaseWidth : surface.Width; }

std::int32_t BaseHeightOf(const Surface& surface)
{
    return surface.BaseHeight > 0 ? surface.BaseHeight : surface.Height;
}

bool ClipToPixels(const PixelRect& clip, BlitRect& rect, std::int32_t& x, std::int32_t& y)
{
    const std::int32_t left = std::max(x, clip.X);
    const std::int32_t top = std::max(y, clip.Y);
    const std::int32_t right = std::min(x + (rect.Right - rect.Left), clip.X + clip.W);
    const std::int32_t bottom = std::min(y + (rect.Bottom - rect.Top), clip.Y + clip.H);
    // Right and bottom edges are exclusive, so a blit that merely touches the clip has nothing
    // left; the arguments are then unchanged.
    if (left >= right || top >= bottom)
        return false;
    // With x 5, rect 0 to 10 and a clip from 8 to 12, rect becomes 3 to 7. x and y move only
    // afterwards, because these sums need their old values.
    rect = BlitRect{rect.Left + (left - x), rect.Top + (top - y), rect.Left + (right - x), rect.Top + (bottom - y)};
    x = left;
    y = top;
    return true;
}

void SetDrawScale(DrawState& state, double scale, std::int32_t width, std::int32_t height)
{
    state.Scale = scale;
    state.BackBuffer = CreateSurface(ScaledEdge(width, scale), ScaledEdge(height, scale));
    // At scale 1 table and pixel sizes are equal, and BaseWidthOf and BaseHeightOf can fall back
    // to the pixel size.
    if (scale != 1.0) {
        state.BackBuffer.BaseWidth = width;
        state.BackBuffer.BaseHeight = height;
    }
    SetClipRect(state, width, height);
}

void BlitScaled(DrawState& state, const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y,
                bool transparent)
{
    // The same acceptance as at scale 1, on the table-sized stand-ins.
    Surface baseSource;
    baseSource.Width = BaseWidthOf(source);
    baseSource.Height = BaseHeightOf(source);
    Surface baseBuffer;
    baseBuffer.Width = BaseWidthOf(state.BackBuffer);
    baseBuffer.Height = BaseHeightOf(state.BackBuffer);
    const auto accepted = AcceptedBlitRect(baseBuffer, x, y, baseSource, rect);
    if (!accepted)
        return;
    const double k = state.Scale;
    Surface& buffer = state.BackBuffer;
    // At scale 1.5, pieces 5 wide at 0 and 5 cover 0 to 8 and 8 to 15: widths of 8 and 7, but no
    // seam.
    const std::int32_t toX = ScaledEdge(x, k);
    const std::int32_t toY = ScaledEdge(y, k);
    // The destination decides the size, so neighbours meet exactly. A source
    // a pixel short at its far edge is read from a pixel earlier instead.
    const std::int32_t width = std::min({ScaledEdge(x + accepted->Right - accepted->Left, k) - toX, source.Width,
                                         buffer.Width - toX});
    const std::int32_t height = std::min({ScaledEdge(y + accepted->Bottom - accepted->Top, k) - toY, source.Height,
                                          buffer.Height - toY});
    // At scale 1.5, a rect from 5 to 10 drawn at 0 needs 8 pixels. Its corner rounds to 8, but a
    // source 15 wide must be read from 7.
    const std::int32_t fromX = std::max(0, std::min(ScaledEdge(accepted->Left, k), source.Width - width));
    const std::int32_t fromY = std::max(0, std::min(ScaledEdge(accepted->Top, k), source.Height - height));
    // A small scale can round a piece away: at 0.25, one unit at 0 spans 0 to 0.
    if (width <= 0 || height <= 0)
        return;
    BlitRect scaled{fromX, fromY, fromX + width, fromY + height};
    std::int32_t atX = toX;
    std::int32_t atY = toY;
    if (state.PixelClip != nullptr || state.Recorder != nullptr) {
        // Only a blit the whole drawing would make may be cut or told of.
        if (!AcceptedBlitRect(buffer, toX, toY, source, scaled))
            return;
        if (state.PixelClip != nullptr && !ClipToPixels(*state.PixelClip, scaled, atX, atY))
            return;
    }
    if (state.Draws)
        BltFast(buffer, atX, atY, source, scaled, transparent);
    // Runs even when Draws is false, and reports the rectangle left after the cut.
    if (state.Recorder != nullptr)
        state.Recorder->Record(source, scaled, atX, atY, transparent && source.HasKey);
}

} // namespace corvane
