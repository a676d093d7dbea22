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

int VisibleWidth(const GameData& game, int slot, int cardWidth, int cardHeight)
{
    // Cards of later slots are drawn over it; the nearest one to its right
    // that overlaps it ends what shows.
    const auto& hand = game.Seat[0].Hand;
    const CardRec& card = hand[static_cast<std::size_t>(slot)];
    float right = card.X + static_cast<float>(cardWidth);
    for (int later = slot + 1; later < HandSlotsUsed; ++later) {
        const CardRec& over = hand[static_cast<std::size_t>(later)];
        const bool overlaps = over.Present && over.X > card.X && over.X < right &&
                              std::abs(over.Y - card.Y) < static_cast<float>(cardHeight);
        if (overlaps)
            right = over.X;
    }
    return static_cast<int>(std::nearbyint(right)) - static_cast<int>(std::nearbyint(card.X));
}

void DrawHighlightFrame(const GameData& game, const Graphics& gfx, DrawState& state, int slot)
{
    if (slot < 0 || slot >= HandSlotsUsed || gfx.SurfHighlight.Pixels.empty())
        return;
    const CardRec& card = game.Seat[0].Hand[static_cast<std::size_t>(slot)];
    const std::int32_t x = static_cast<std::int32_t>(std::nearbyint(card.X)) - HighlightMargin;
    const std::int32_t y = static_cast<std::int32_t>(std::nearbyint(card.Y)) - HighlightMargin;
    const std::int32_t width = BaseWidthOf(gfx.SurfHighlight);
    const std::int32_t height = BaseHeightOf(gfx.SurfHighlight);
    // The frame of a narrower card: the picture's left part, then its right
    // band moved in (the bands are square at the corners, so the two join).
    const int cardWidth = width - 2 * HighlightMargin;
    const int cardHeight = height - 2 * HighlightMargin;
    const std::int32_t shown =
        std::min(width, VisibleWidth(game, slot, cardWidth, cardHeight) + 2 * HighlightMargin);
    const std::int32_t band = std::min(Thickness, shown / 2);
    BlitSprite(state, gfx.SurfHighlight, {0, 0, shown - band, height}, x, y, true);
    BlitSprite(state, gfx.SurfHighlight, {width - band, 0, width, height}, x + shown - band, y, true);
}

} // namespace corvane
