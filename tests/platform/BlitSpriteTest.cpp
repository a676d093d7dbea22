/*
 * Draws numbered sprites onto a back buffer of one flat colour and reads back where they landed.
 * Numbered gives each source pixel a value derived from its position, and FootprintOf finds the
 * changed box and compares it with the source pixels expected there. Thus a single blit shows both
 * that the box was cut correctly and that the matching part of the sprite was used. The other
 * tests look at ClipSprite's arithmetic, the colour key, BltFast's bounds and the cursor's hot
 * spot.
 */
#include "platform/Blitter.h"
#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace corvane {
namespace {

// Must differ from every pixel Numbered makes. A 32 x 32 sprite ends at 1 + 31 + 64 * 31 = 2016,
// below this 2113, but a sprite with 34 rows would hold 2113 at x 0, y 33 and that pixel would
// pass for undrawn.
constexpr std::uint16_t Paper = 0x0841;

DrawState Screen(std::int32_t width = 800, std::int32_t height = 600)
{
    DrawState state;
    state.BackBuffer = CreateSurface(width, height);
    std::fill(state.BackBuffer.Pixels.begin(), state.BackBuffer.Pixels.end(), Paper);
    // The clip rectangle covers the whole surface; a test that wants a smaller one sets it
    // afterwards.
    SetClipRect(state, width, height);
    return state;
}

// Each pixel tells where it came from: 1 + x + 64 * y (never key, never paper).
Surface Numbered(std::int32_t width, std::int32_t height)
{
    Surface s = CreateSurface(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            s.Row(y)[x] = static_cast<std::uint16_t>(1 + x + 64 * y);
    return s;
}

// Has to stay the same formula as in Numbered, since the footprint check compares the two.
std::uint16_t SourceAt(std::int32_t x, std::int32_t y) { return static_cast<std::uint16_t>(1 + x + 64 * y); }

// The box of the back buffer that differs from the paper, and whether every
// pixel in it came from the source at the expected offset.
struct Footprint {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0; // exclusive; all zero when nothing drawn
    bool Consistent = true;
};

// Works in two passes: the first finds the bounds of all non-paper pixels, the second compares
// every pixel inside them with the source. A hole left as paper inside the box therefore also
// counts as inconsistent. With nothing drawn the box stays all zero and Consistent stays true,
// which is what a case with an empty Drawn expects.
Footprint FootprintOf(const DrawState& state, std::int32_t sourceLeft, std::int32_t sourceTop)
{
    Footprint f{};
    bool any = false;
    const Surface& b = state.BackBuffer;
    for (std::int32_t y = 0; y < b.Height; ++y)
        for (std::int32_t x = 0; x < b.Width; ++x)
            if (b.Row(y)[x] != Paper) {
                if (!any) {
                    // The box starts from the first pixel found; starting from zeros, the minimum
                    // would hold Left and Top at 0.
                    f = {x, y, x + 1, y + 1, true};
                    any = true;
                }
                f.Left = std::min(f.Left, x);
                f.Top = std::min(f.Top, y);
                f.Right = std::max(f.Right, x + 1);
                f.Bottom = std::max(f.Bottom, y + 1);
            }
    if (!any)
        return f;
    for (std::int32_t y = f.Top; y < f.Bottom; ++y)
        for (std::int32_t x = f.Left; x < f.Right; ++x)
            if (b.Row(y)[x] != SourceAt(sourceLeft + x - f.Left, sourceTop + y - f.Top))
                f.Consistent = false;
    return f;
}

// An all-zero Rect stands for the whole surface, and that form is not clipped: at x 768 it fits
// exactly (768 + 32 = 800) and is drawn, at 790 nothing is. The same sprite given as {0, 0, 32,
// 32} is cut at the edge instead.
struct ClipCase {
    const char* Name;
    BlitRect Rect;
    std::int32_t X, Y;
    BlitRect Drawn;                 // on the screen; all zero: nothing
    std::int32_t SourceX, SourceY;  // source pixel at the drawn top-left
};

// A 32 x 32 sprite on the 800 x 600 screen, in every way it can meet an edge.
constexpr ClipCase ClipCases[] = {
    {"inside", {0, 0, 32, 32}, 100, 200, {100, 200, 132, 232}, 0, 0},
    {"pointer at x 0 loses its left half", {0, 0, 32, 32}, -16, 100, {0, 100, 16, 132}, 16, 0},
    {"pointer at ScreenWidth - 10 is 26 wide", {0, 0, 32, 32}, 790 - 16, 100, {774, 100, 800, 132}, 0, 0},
    {"top edge", {0, 0, 32, 32}, 50, -10, {50, 0, 82, 22}, 0, 10},
    {"bottom edge", {0, 0, 32, 32}, 50, 590, {50, 590, 82, 600}, 0, 0},
    {"top-left corner", {0, 0, 32, 32}, -5, -7, {0, 0, 27, 25}, 5, 7},
    {"bottom-right corner", {0, 0, 32, 32}, 790, 595, {790, 595, 800, 600}, 0, 0},
    {"sub-rectangle cut on the left", {4, 8, 20, 24}, -6, 10, {0, 10, 10, 26}, 10, 8},
    {"wholly left of the screen", {0, 0, 32, 32}, -40, 10, {}, 0, 0},
    {"wholly below the screen", {0, 0, 32, 32}, 10, 601, {}, 0, 0},
    {"whole surface fits at 768", {}, 768, 10, {768, 10, 800, 42}, 0, 0},
    {"whole surface at 790 draws nothing", {}, 790, 10, {}, 0, 0},
    {"whole surface cut on the left draws nothing", {}, -1, 10, {}, 0, 0},
    {"empty rectangle", {5, 5, 5, 20}, 10, 10, {}, 0, 0},
    {"inverted rectangle", {20, 5, 10, 20}, 10, 10, {}, 0, 0},
    {"reaches past the source", {0, 0, 33, 32}, 10, 10, {}, 0, 0},
    {"negative source corner", {-19, 0, 0, 27}, 10, 10, {}, 0, 0},
};

// As an example, the sub-rectangle {4, 8, 20, 24} placed at x -6 loses six columns. Its source
// then starts at 4 + 6 = 10, and the 16 - 6 = 10 columns left fill x 0 to 10.
TEST(BlitSprite, ClipsOnEveryEdgeAndCorner)
{
    const Surface sprite = Numbered(32, 32);
    for (const ClipCase& c : ClipCases) {
        SCOPED_TRACE(c.Name);
        DrawState state = Screen();
        BlitSprite(state, sprite, c.Rect, c.X, c.Y, false);
        const Footprint f = FootprintOf(state, c.SourceX, c.SourceY);
        EXPECT_EQ(f.Left, c.Drawn.Left);
        EXPECT_EQ(f.Top, c.Drawn.Top);
        EXPECT_EQ(f.Right, c.Drawn.Right);
        EXPECT_EQ(f.Bottom, c.Drawn.Bottom);
        EXPECT_TRUE(f.Consistent);
    }
}

TEST(BlitSprite, ClipsAgainstAClipRectSmallerThanTheScreen)
{
    const Surface sprite = Numbered(32, 32);
    DrawState state = Screen(200, 200);
    // The sprite would cover 40 to 72 across and 90 to 122 down. The clip takes ten columns on the
    // left and twelve rows at the bottom, so the source starts at column 10.
    state.ClipRect = {50, 60, 100, 110};
    BlitSprite(state, sprite, {0, 0, 32, 32}, 40, 90, false);
    const Footprint f = FootprintOf(state, 10, 0);
    EXPECT_EQ(f.Left, 50);
    EXPECT_EQ(f.Top, 90);
    EXPECT_EQ(f.Right, 72);
    EXPECT_EQ(f.Bottom, 110);
    EXPECT_TRUE(f.Consistent);
}

TEST(ClipSprite, CutsRightAndBottomWithThePointPassedIn)
{
    // Steps 1 and 2 use the original point, steps 3 and 4 then move it.
    const ClippedBlit c = ClipSprite({0, 0, 32, 32}, -10, -20, {0, 0, 15, 5});
    // From the original point the right cut is 15 - (-10) = 25 and the bottom cut is 5 - (-20) =
    // 25. Only then do left and top move in by 10 and 20, which brings the point to 0, 0.
    EXPECT_EQ(c.Rect.Left, 10);
    EXPECT_EQ(c.Rect.Top, 20);
    EXPECT_EQ(c.Rect.Right, 25);
    EXPECT_EQ(c.Rect.Bottom, 25);
    EXPECT_EQ(c.X, 0);
    EXPECT_EQ(c.Y, 0);
}

TEST(BlitSprite, KeyedLeavesKeyPixelsOutUnkeyedDrawsThem)
{
    Surface sprite = Numbered(8, 1);
    sprite.Row(0)[3] = KeyColour;
    SetSurfaceColorKey(sprite, 2);
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        DrawState state = Screen(16, 4);
        BlitSprite(state, sprite, {}, 2, 1, transparent);
        // The first 2 is the x the sprite is drawn at, the second the sprite's column. The
        // neighbours of the key pixel must arrive in both modes.
        EXPECT_EQ(state.BackBuffer.Row(1)[2 + 2], SourceAt(2, 0));
        EXPECT_EQ(state.BackBuffer.Row(1)[2 + 3], transparent ? Paper : KeyColour);
        EXPECT_EQ(state.BackBuffer.Row(1)[2 + 4], SourceAt(4, 0));
    }
}

TEST(BlitSprite, BlackKeyOfModeOne)
{
    // Pixel 0 keeps the zero a new surface is filled with, so it is the black that mode 1 leaves
    // out.
    Surface sprite = CreateSurface(2, 1);
    sprite.Row(0)[1] = 0x1234;
    SetSurfaceColorKey(sprite, 1);
    DrawState state = Screen(4, 1);
    BlitSprite(state, sprite, {}, 0, 0, true);
    EXPECT_EQ(state.BackBuffer.Row(0)[0], Paper);
    EXPECT_EQ(state.BackBuffer.Row(0)[1], 0x1234);
}

TEST(BltFast, RejectsWhatReachesOutsideTheDestination)
{
    const Surface sprite = Numbered(4, 4);
    Surface target = CreateSurface(10, 10);
    // 6 + 4 = 10 just fits the 10 x 10 target. BltFast does not clip, so one pixel further is
    // refused outright.
    EXPECT_TRUE(BltFast(target, 6, 6, sprite, {}, false));
    EXPECT_FALSE(BltFast(target, 7, 0, sprite, {}, false));
    EXPECT_FALSE(BltFast(target, 0, 7, sprite, {}, false));
    EXPECT_FALSE(BltFast(target, -1, 0, sprite, {}, false));
    // Numbered pixels are never 0, so exactly the 16 pixels of the accepted blit may have changed;
    // a refused blit that drew part of itself would lower the count.
    EXPECT_EQ(std::count(target.Pixels.begin(), target.Pixels.end(), 0), 100 - 16);
}

TEST(DrawMouseCursor, PutsTheHotSpotOnTheMouse)
{
    const Surface pointer = Numbered(32, 32);
    DrawState state = Screen();
    // With the hot spot at 16, 16 and the mouse at 0, 300 the sprite's corner lies at -16, 284.
    // Its left half is cut away and the drawn part starts at source column 16.
    DrawMouseCursor(state, pointer, 16, 16, 32, 32, true, 0, 300);
    const Footprint f = FootprintOf(state, 16, 0);
    EXPECT_EQ(f.Left, 0);
    EXPECT_EQ(f.Right, 16);
    EXPECT_EQ(f.Top, 284);
    EXPECT_EQ(f.Bottom, 316);
    EXPECT_TRUE(f.Consistent);
}

} // namespace
} // namespace corvane
