#include "platform/ScaledBlit.h"
#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace corvane {
namespace {

constexpr std::uint16_t Paper = 0x0841;

DrawState Table(double k, std::int32_t width = 100, std::int32_t height = 40)
{
    DrawState state;
    SetDrawScale(state, k, width, height);
    std::fill(state.BackBuffer.Pixels.begin(), state.BackBuffer.Pixels.end(), Paper);
    return state;
}

// A picture made for k of a base-sized piece, every pixel value, with the
// extra column and row pictures made for k carry.
Surface Piece(double k, std::int32_t baseWidth, std::int32_t baseHeight, std::uint16_t value)
{
    Surface s = CreateSurface(ScaledEdge(baseWidth, k) + 1, ScaledEdge(baseHeight, k) + 1);
    std::fill(s.Pixels.begin(), s.Pixels.end(), value);
    s.BaseWidth = baseWidth;
    s.BaseHeight = baseHeight;
    return s;
}

// Each pixel tells its column: 1 + x (never paper).
Surface Columns(double k, std::int32_t baseWidth, std::int32_t baseHeight)
{
    Surface s = Piece(k, baseWidth, baseHeight, 0);
    for (std::int32_t y = 0; y < s.Height; ++y)
        for (std::int32_t x = 0; x < s.Width; ++x)
            s.Row(y)[x] = static_cast<std::uint16_t>(1 + x);
    return s;
}

std::vector<std::uint16_t> RowOf(const DrawState& state, std::int32_t y)
{
    const std::uint16_t* row = state.BackBuffer.Row(y);
    return {row, row + state.BackBuffer.Width};
}

TEST(ScaledBlit, BackBufferIsTheTableTimesKRounded)
{
    struct Case {
        double K;
        std::int32_t Width, Height;
    };
    for (const Case c : {Case{1.0, 800, 600}, Case{1.8, 1440, 1080}, Case{2.7, 2160, 1620}, Case{3.6, 2880, 2160},
                         Case{1.33, 1064, 798}}) {
        DrawState state;
        SetDrawScale(state, c.K, 800, 600);
        EXPECT_EQ(state.BackBuffer.Width, c.Width) << c.K;
        EXPECT_EQ(state.BackBuffer.Height, c.Height) << c.K;
        EXPECT_EQ(state.ClipRect.Right, 800);
        EXPECT_EQ(state.ClipRect.Bottom, 600);
    }
}

// Two pieces side by side in table coordinates, and a third right below:
// at every k every back-buffer pixel of their union is drawn once, by the
// piece whose table rectangle it lies in.
TEST(ScaledBlit, PiecesThatTouchMeetWithoutGapOrOverlap)
{
    for (const double k : {1.8, 2.0, 2.7, 1.33, 3.6, 0.75}) {
        for (const std::int32_t x : {0, 3, 7, 11, 17, 29}) {
            for (const std::int32_t w : {1, 5, 13, 17, 19}) {
                DrawState state = Table(k);
                const Surface left = Piece(k, w, 4, 1);
                const Surface right = Piece(k, w, 4, 2);
                const Surface below = Piece(k, 2 * w, 3, 3);
                BlitSprite(state, left, {}, x, 5, false);
                BlitSprite(state, right, {}, x + w, 5, false);
                BlitSprite(state, below, {}, x, 9, false);
                for (std::int32_t py = 0; py < state.BackBuffer.Height; ++py) {
                    for (std::int32_t px = 0; px < state.BackBuffer.Width; ++px) {
                        std::uint16_t want = Paper;
                        const bool across = px >= ScaledEdge(x, k) && px < ScaledEdge(x + 2 * w, k);
                        if (across && py >= ScaledEdge(5, k) && py < ScaledEdge(9, k))
                            want = px < ScaledEdge(x + w, k) ? 1 : 2;
                        else if (across && py >= ScaledEdge(9, k) && py < ScaledEdge(12, k))
                            want = 3;
                        ASSERT_EQ(state.BackBuffer.Row(py)[px], want)
                            << "k " << k << " x " << x << " w " << w << " at " << px << "," << py;
                    }
                }
            }
        }
    }
}

// A cell of a glyph sheet: the source corner maps as the destination does,
// so cell c of width W starts at round(c * W * k) of the sheet made for k.
TEST(ScaledBlit, SourceRectanglesAreGivenInTableCoordinates)
{
    struct Case {
        double K;
        BlitRect Cell;
    };
    for (const Case c : {Case{2.0, {19, 0, 38, 4}}, Case{1.8, {38, 0, 57, 4}}, Case{2.7, {57, 0, 76, 4}}}) {
        DrawState state = Table(c.K);
        const Surface sheet = Columns(c.K, 80, 4);
        BlitSprite(state, sheet, c.Cell, 10, 2, false);
        const std::vector<std::uint16_t> row = RowOf(state, ScaledEdge(2, c.K));
        const std::int32_t from = ScaledEdge(10, c.K);
        const std::int32_t to = ScaledEdge(10 + c.Cell.Right - c.Cell.Left, c.K);
        EXPECT_EQ(row[static_cast<std::size_t>(from - 1)], Paper) << c.K;
        EXPECT_EQ(row[static_cast<std::size_t>(to)], Paper) << c.K;
        for (std::int32_t px = from; px < to; ++px)
            ASSERT_EQ(row[static_cast<std::size_t>(px)], 1 + ScaledEdge(c.Cell.Left, c.K) + (px - from)) << c.K;
    }
}

// Clipping happens in table coordinates, as at scale 1: a piece off the left
// edge loses exactly its hidden part, and a blit the scale-1 blitter rejects
// (negative glyph cells, past the source) draws nothing at any k.
TEST(ScaledBlit, ClipsAndRejectsAsAtScaleOne)
{
    const double k = 1.8;
    {
        DrawState state = Table(k);
        const Surface sheet = Columns(k, 20, 4);
        BlitSprite(state, sheet, {0, 0, 20, 4}, -5, 0, false);
        const std::vector<std::uint16_t> row = RowOf(state, 0);
        EXPECT_EQ(row[0], 1 + ScaledEdge(5, k));
        EXPECT_NE(row[static_cast<std::size_t>(ScaledEdge(15, k) - 1)], Paper);
        EXPECT_EQ(row[static_cast<std::size_t>(ScaledEdge(15, k))], Paper);
    }
    struct Rejected {
        const char* Name;
        BlitRect Rect;
        std::int32_t X;
    };
    for (const Rejected r : {Rejected{"negative cell", {-19, -27, 0, 0}, 10}, Rejected{"past the source", {10, 0, 30, 4}, 10},
                             Rejected{"inverted", {8, 0, 4, 4}, 10}}) {
        DrawState state = Table(k);
        BlitSprite(state, Columns(k, 20, 4), r.Rect, r.X, 0, false);
        EXPECT_TRUE(std::all_of(state.BackBuffer.Pixels.begin(), state.BackBuffer.Pixels.end(),
                                [](std::uint16_t p) { return p == Paper; }))
            << r.Name;
    }
}

TEST(ScaledBlit, KeyedPiecesLeaveKeyPixelsUndrawn)
{
    const double k = 2.0;
    DrawState state = Table(k);
    Surface piece = Piece(k, 4, 4, 7);
    piece.HasKey = true;
    piece.Key = KeyColour;
    piece.Row(0)[0] = KeyColour;
    BlitSprite(state, piece, {}, 1, 1, true);
    EXPECT_EQ(state.BackBuffer.Row(2)[2], Paper);
    EXPECT_EQ(state.BackBuffer.Row(2)[3], 7);
    EXPECT_EQ(state.BackBuffer.Row(9)[9], 7);
    EXPECT_EQ(state.BackBuffer.Row(10)[10], Paper);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// A picture with a distinct value in every pixel and a keyed hole, made for k.
Surface Patterned(double k, std::int32_t baseWidth, std::int32_t baseHeight)
{
    Surface s = Piece(k, baseWidth, baseHeight, 0);
    for (std::int32_t y = 0; y < s.Height; ++y)
        for (std::int32_t x = 0; x < s.Width; ++x)
            s.Row(y)[x] = (x + y) % 7 == 3 ? KeyColour : static_cast<std::uint16_t>(1 + x + 97 * y);
    SetSurfaceColorKey(s, 2);
    return s;
}

// Blits of every kind the table makes: whole pictures, parts of them, some
// reaching past the table's edges, one whole picture that does not fit.
void DrawPieces(DrawState& state, const Surface& big, const Surface& small)
{
    BlitSprite(state, big, {}, 3, 2, false);
    BlitSprite(state, small, {}, 17, 11, true);
    BlitSprite(state, small, {}, 18, 12, true);
    BlitSprite(state, big, {2, 1, 19, 9}, 41, 23, true);
    BlitSprite(state, small, {0, 0, 9, 7}, -4, 35, true); // cut at the left and the bottom
    BlitSprite(state, small, {0, 0, 9, 7}, 95, -3, true); // cut at the right and the top
    BlitSprite(state, big, {}, 90, 5, true);              // does not fit: nothing
}

// Cut to a rectangle of back-buffer pixels, each blit draws there exactly what
// it draws on the whole buffer, and nothing outside: at k = 1 as at scales
// whose edges round unevenly.
TEST(ScaledBlit, ABlitCutToPixelsDrawsThoseOfTheWholeBlitAndNoOthers)
{
    for (const double k : {1.0, 4.0 / 3.0, 1.8, 2.7}) {
        SCOPED_TRACE(k);
        const Surface big = Patterned(k, 23, 13);
        const Surface small = Patterned(k, 9, 7);
        DrawState whole = Table(k);
        DrawPieces(whole, big, small);
        const std::int32_t w = whole.BackBuffer.Width;
        const std::int32_t h = whole.BackBuffer.Height;
        for (const PixelRect clip : {PixelRect{0, 0, w, h}, PixelRect{1, 1, 7, 5}, PixelRect{20, 13, 31, 19},
                                     PixelRect{w - 9, 0, 9, h}, PixelRect{0, h - 3, w, 3}, PixelRect{47, 29, 1, 1}}) {
            SCOPED_TRACE(::testing::Message() << clip.X << "," << clip.Y << " " << clip.W << "x" << clip.H);
            DrawState cut = Table(k);
            cut.PixelClip = &clip;
            DrawPieces(cut, big, small);
            for (std::int32_t y = 0; y < h; ++y)
                for (std::int32_t x = 0; x < w; ++x) {
                    const bool inside = x >= clip.X && x < clip.X + clip.W && y >= clip.Y && y < clip.Y + clip.H;
                    ASSERT_EQ(cut.BackBuffer.Row(y)[x], inside ? whole.BackBuffer.Row(y)[x] : Paper)
                        << x << "," << y;
                }
        }
    }
}

TEST(ClipToPixels, CutsTheRectangleAndMovesTheSourceCornerWithTheDestination)
{
    struct Case {
        BlitRect Rect;
        std::int32_t X, Y;
        PixelRect Clip;
        bool Left;
        BlitRect Out;
        std::int32_t OutX, OutY;
    };
    const Case cases[] = {
        {{0, 0, 10, 8}, 5, 5, {0, 0, 100, 100}, true, {0, 0, 10, 8}, 5, 5},  // inside
        {{2, 3, 12, 11}, 5, 5, {8, 6, 4, 100}, true, {5, 4, 9, 11}, 8, 6},    // cut on three sides
        {{0, 0, 10, 8}, 5, 5, {15, 0, 10, 10}, false, {}, 0, 0},              // beside it
        {{0, 0, 10, 8}, 5, 5, {0, 13, 100, 1}, false, {}, 0, 0},              // just below
        {{4, 4, 5, 5}, 0, 0, {0, 0, 1, 1}, true, {4, 4, 5, 5}, 0, 0},         // one pixel
    };
    for (const Case& c : cases) {
        BlitRect r = c.Rect;
        std::int32_t x = c.X;
        std::int32_t y = c.Y;
        ASSERT_EQ(ClipToPixels(c.Clip, r, x, y), c.Left);
        if (!c.Left)
            continue;
        EXPECT_EQ(r.Left, c.Out.Left);
        EXPECT_EQ(r.Top, c.Out.Top);
        EXPECT_EQ(r.Right, c.Out.Right);
        EXPECT_EQ(r.Bottom, c.Out.Bottom);
        EXPECT_EQ(x, c.OutX);
        EXPECT_EQ(y, c.OutY);
    }
}

} // namespace
} // namespace corvane
