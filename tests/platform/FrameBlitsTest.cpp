// A frame's blits drawn inside rectangles with what later opaque blits cover
// left out give the pixels of drawing every blit, also where pictures carry
// their key inside them, in single rows and columns, or at a far edge.

#include "platform/FrameBlits.h"
#include "platform/ScaledBlit.h"
#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace corvane {
namespace {

// A rounded card of distinct pixels; holes() makes more of it key.
Surface Card(std::int32_t w, std::int32_t h, std::uint16_t tone, const std::function<bool(int, int)>& holes)
{
    Surface s = CreateSurface(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const std::int32_t dx = std::max({4 - x, x - (w - 5), 0});
            const std::int32_t dy = std::max({4 - y, y - (h - 5), 0});
            const bool corner = dx * dx + dy * dy > 16;
            s.Row(y)[x] = corner || holes(x, y) ? KeyColour : static_cast<std::uint16_t>(tone + x + 37 * y);
        }
    SetSurfaceColorKey(s, 2);
    return s;
}

struct Pictures {
    Surface Cloth = CreateSurface(120, 90);
    Surface Plain = Card(30, 44, 0x0100, [](int, int) { return false; });
    Surface Holed = Card(30, 44, 0x2000, [](int x, int y) { return x == 14 && y == 20; });
    Surface KeyedRow = Card(30, 44, 0x4000, [](int, int y) { return y == 30; });
    Surface KeyedColumn = Card(30, 44, 0x6000, [](int x, int) { return x == 9; });
    Surface FarEdge = Card(31, 45, 0x8000, [](int x, int y) { return x == 30 || y == 44; });

    Pictures()
    {
        for (std::int32_t y = 0; y < Cloth.Height; ++y)
            for (std::int32_t x = 0; x < Cloth.Width; ++x)
                Cloth.Row(y)[x] = static_cast<std::uint16_t>(0xA000 + x * 3 + y * 311);
    }
};

// The cloth, a stack one pixel apart, cards with key inside them on top of
// others, one reaching past the buffer's edge.
void DrawScene(DrawState& state, const Pictures& p)
{
    BlitSprite(state, p.Cloth, {}, 0, 0, false);
    for (int i = 7; i >= 0; --i)
        BlitSprite(state, p.Plain, {}, 10 + 7 - i, 8, true);
    BlitSprite(state, p.Holed, {}, 14, 10, true);
    BlitSprite(state, p.KeyedRow, {}, 40, 20, true);
    BlitSprite(state, p.KeyedColumn, {}, 44, 22, true);
    BlitSprite(state, p.FarEdge, {0, 0, 30, 44}, 60, 30, true);
    BlitSprite(state, p.Plain, {}, 62, 33, true);
    BlitSprite(state, p.Holed, {3, 2, 25, 40}, 95, 60, true);
}

TEST(FrameBlits, DrawnInsideRectanglesTheyEqualEveryBlitDrawn)
{
    const Pictures p;
    DrawState whole;
    SetDrawScale(whole, 1.0, 120, 90);
    DrawScene(whole, p);

    FrameBlits blits;
    DrawState placing;
    SetDrawScale(placing, 1.0, 120, 90);
    placing.Recorder = &blits;
    placing.Draws = false;
    DrawScene(placing, p);
    ASSERT_FALSE(blits.Overflowed());
    for (const std::uint16_t v : placing.BackBuffer.Pixels)
        ASSERT_EQ(v, 0) << "placing draws nothing";

    for (const PixelRect r : {PixelRect{0, 0, 120, 90}, PixelRect{9, 7, 40, 50}, PixelRect{13, 20, 3, 30},
                              PixelRect{41, 21, 35, 40}, PixelRect{58, 28, 40, 50}, PixelRect{100, 0, 20, 90}}) {
        SCOPED_TRACE(::testing::Message() << r.X << "," << r.Y << " " << r.W << "x" << r.H);
        DrawState drawn;
        SetDrawScale(drawn, 1.0, 120, 90);
        std::fill(drawn.BackBuffer.Pixels.begin(), drawn.BackBuffer.Pixels.end(), std::uint16_t{0x0841});
        blits.DrawInside(drawn.BackBuffer, r);
        for (std::int32_t y = 0; y < 90; ++y)
            for (std::int32_t x = 0; x < 120; ++x) {
                const bool inside = x >= r.X && x < r.X + r.W && y >= r.Y && y < r.Y + r.H;
                ASSERT_EQ(drawn.BackBuffer.Row(y)[x], inside ? whole.BackBuffer.Row(y)[x] : 0x0841) << x << "," << y;
            }
    }
}

TEST(FrameBlits, MoreBlitsThanItHoldsSayItSo)
{
    const Surface dot = CreateSurface(1, 1);
    FrameBlits blits;
    for (std::size_t i = 0; i < FrameBlits::Capacity; ++i)
        blits.Record(dot, {0, 0, 1, 1}, 0, 0, false);
    EXPECT_FALSE(blits.Overflowed());
    blits.Record(dot, {0, 0, 1, 1}, 0, 0, false);
    EXPECT_TRUE(blits.Overflowed());
    blits.Clear();
    EXPECT_FALSE(blits.Overflowed());
}

} // namespace
} // namespace corvane
