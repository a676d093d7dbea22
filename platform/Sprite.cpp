/*
 * Clips a sprite to the draw state's rectangle and sends it on to the scaled blitter, straight to
 * the back buffer, or through a slower path that also clips to pixels and records the blit.
 */
#include "platform/Sprite.h"

#include "platform/Blitter.h"
#include "platform/ScaledBlit.h"

namespace corvane {

ClippedBlit ClipSprite(const BlitRect& rect, std::int32_t x, std::int32_t y, const BlitRect& clip)
{
    ClippedBlit out{rect, x, y};
    BlitRect& r = out.Rect;
    // A sprite 100 wide from column 0 at x = 600, with the clip ending at 640, keeps columns 0 to
    // 39. This uses the x passed in, so r.Left must not have moved yet.
    if (r.Right - r.Left + x > clip.Right)
        r.Right = clip.Right + r.Left - x;
    if (r.Bottom - r.Top + y > clip.Bottom)
        r.Bottom = clip.Bottom + r.Top - y;
    // At x = -20 with the clip starting at 0, r.Left moves on by 20 and the point moves to 0.
    if (out.X < clip.Left) {
        r.Left = clip.Left + r.Left - out.X;
        out.X = clip.Left;
    }
    if (out.Y < clip.Top) {
        r.Top = clip.Top + r.Top - out.Y;
        out.Y = clip.Top;
    }
    return out;
}

void BlitSprite(DrawState& state, const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y,
                bool transparent)
{
    const ClippedBlit c = ClipSprite(rect, x, y, state.ClipRect);
    if (state.Scale != 1.0) {
        BlitScaled(state, source, c.Rect, c.X, c.Y, transparent);
        return;
    }
    if (state.Recorder == nullptr && state.PixelClip == nullptr && state.Draws) {
        BltFast(state.BackBuffer, c.X, c.Y, source, c.Rect, transparent);
        return;
    }
    // Settles what the blitter would accept, so that a rejected blit is not recorded either.
    const auto accepted = AcceptedBlitRect(state.BackBuffer, c.X, c.Y, source, c.Rect);
    if (!accepted)
        return;
    BlitRect r = *accepted;
    std::int32_t atX = c.X;
    std::int32_t atY = c.Y;
    if (state.PixelClip != nullptr && !ClipToPixels(*state.PixelClip, r, atX, atY))
        return;
    if (state.Draws)
        BltFast(state.BackBuffer, atX, atY, source, r, transparent);
    // Recorded even when Draws is false, with the rectangle as finally clipped.
    if (state.Recorder != nullptr)
        state.Recorder->Record(source, r, atX, atY, transparent && source.HasKey);
}

void DrawMouseCursor(DrawState& state, const Surface& surface, std::int32_t hotSpotX, std::int32_t hotSpotY,
                     std::int32_t width, std::int32_t height, bool transparent, std::int32_t mouseX,
                     std::int32_t mouseY)
{
    // Near an edge the point may be negative: mouse 2 with hot spot 5 gives -3, which the clipping
    // handles.
    BlitSprite(state, surface, BlitRect{0, 0, width, height}, mouseX - hotSpotX, mouseY - hotSpotY, transparent);
}

} // namespace corvane
