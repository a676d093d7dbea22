#include "render/HighlightFrame.h"

#include "platform/ScaledBlit.h"
#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

constexpr std::uint16_t Rgb565(int r, int g, int b)
{
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

constexpr std::uint16_t Rim = Rgb565(52, 34, 8);
constexpr std::uint16_t Gold = Rgb565(236, 196, 92);
constexpr int Thickness = 4; // rim, two of gold, rim; the last one on the card's edge

} // namespace

Surface MakeHighlightFrame(int cardWidth, int cardHeight, double scale)
{
    const int baseWidth = cardWidth + 2 * HighlightMargin;
    const int baseHeight = cardHeight + 2 * HighlightMargin;
    Surface frame = CreateSurface(ScaledEdge(baseWidth, scale), ScaledEdge(baseHeight, scale));
    // Rim and gold keep their proportions: each band is a scaled inset.
    const int rim = std::max(1, ScaledEdge(1, scale));
    const int thickness = std::max(rim * 2 + 1, ScaledEdge(Thickness, scale));
    for (std::int32_t y = 0; y < frame.Height; ++y) {
        for (std::int32_t x = 0; x < frame.Width; ++x) {
            const int inset = std::min({x, y, frame.Width - 1 - x, frame.Height - 1 - y});
            std::uint16_t colour = KeyColour;
            if (inset < thickness)
                colour = inset < rim || inset >= thickness - rim ? Rim : Gold;
            frame.Row(y)[x] = colour;
        }
    }
    if (scale != 1.0) {
        frame.BaseWidth = baseWidth;
        frame.BaseHeight = baseHeight;
    }
    SetSurfaceColorKey(frame, 2);
    return frame;
}

void DrawHighlightFrame(const GameData& game, const Graphics& gfx, DrawState& state, int slot)
{
    if (slot < 0 || slot >= HandSlotsUsed || gfx.SurfHighlight.Pixels.empty())
        return;
    const CardRec& card = game.Seat[0].Hand[static_cast<std::size_t>(slot)];
    BlitSprite(state, gfx.SurfHighlight, {}, static_cast<std::int32_t>(std::nearbyint(card.X)) - HighlightMargin,
               static_cast<std::int32_t>(std::nearbyint(card.Y)) - HighlightMargin, true);
}

} // namespace corvane
