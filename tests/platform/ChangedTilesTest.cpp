/*
 * Checks the two steps that bring a changed frame to a window. ChangedTiles compares each frame
 * with the one before and reports the tiles that differ; WindowPicture scales and converts such
 * rectangles into 32-bit window pixels. The tests keep a copy of the screen, or a second window
 * image, that receives only the reported or tiled parts, and require it to equal the full picture.
 * The last tests check the colour conversion for single pixels and for rows.
 */
#include "platform/ChangedTiles.h"
#include "platform/WindowPicture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace corvane {
namespace {

Surface Blank(std::int32_t w, std::int32_t h)
{
    // Rows follow each other without a gap, so a plain y * width + x index into another buffer of
    // this size matches Pixels.
    return Surface{w, h, w, std::vector<std::uint16_t>(static_cast<std::size_t>(w) * h, 0x1234)};
}

// Changes a few random boxes of the frame, as moving cards and texts do.
void Scribble(Surface& s, std::mt19937& random)
{
    // Zero boxes is possible, so some steps compare an unchanged frame.
    std::uniform_int_distribution<int> boxes(0, 4);
    for (int n = boxes(random); n > 0; --n) {
        // The corner always lies inside the frame, while the box may reach past the edge and is
        // cut in the loops below.
        const int x0 = std::uniform_int_distribution<int>(0, s.Width - 1)(random);
        const int y0 = std::uniform_int_distribution<int>(0, s.Height - 1)(random);
        const int w = std::uniform_int_distribution<int>(1, 110)(random);
        const int h = std::uniform_int_distribution<int>(1, 160)(random);
        const auto colour = static_cast<std::uint16_t>(random());
        for (int y = y0; y < std::min(y0 + h, s.Height); ++y)
            for (int x = x0; x < std::min(x0 + w, s.Width); ++x)
                s.Row(y)[x] = colour;
    }
}

struct Size {
    std::int32_t W;
    std::int32_t H;
};

class ChangedTilesSizes : public ::testing::TestWithParam<Size> {};

// A screen that receives only the reported rectangles always equals the
// frame just compared.
TEST_P(ChangedTilesSizes, ARectangleAtATimeTheScreenFollowsEveryFrame)
{
    const Size size = GetParam();
    // The seed depends on the size, so each size gets its own sequence and repeats it on every
    // run.
    std::mt19937 random(size.W * 7919u + size.H);
    Surface frame = Blank(size.W, size.H);
    std::vector<std::uint16_t> screen(frame.Pixels.size(), 0xDEAD);
    ChangedTiles tiles;
    tiles.Reset(size.W, size.H);

    // After a Reset nothing is known about the screen, so the first Compare reports everything.
    auto first = tiles.Compare(frame);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (PixelRect{0, 0, size.W, size.H}));
    screen = frame.Pixels;
    // Compare takes over the frame it was given as the new reference, so the same frame again
    // yields nothing.
    EXPECT_TRUE(tiles.Compare(frame).empty()) << "an unchanged frame reports nothing";

    for (int step = 0; step < 60; ++step) {
        Scribble(frame, random);
        for (const PixelRect& r : tiles.Compare(frame)) {
            // Rectangles start on tile borders; only their width and height are cut short at the
            // frame's edge.
            ASSERT_EQ(r.X % ChangedTiles::TileSize, 0);
            ASSERT_EQ(r.Y % ChangedTiles::TileSize, 0);
            ASSERT_GT(r.W, 0);
            ASSERT_GT(r.H, 0);
            ASSERT_LE(r.X + r.W, size.W);
            ASSERT_LE(r.Y + r.H, size.H);
            for (int y = r.Y; y < r.Y + r.H; ++y)
                for (int x = r.X; x < r.X + r.W; ++x)
                    screen[static_cast<std::size_t>(y) * size.W + x] = frame.Row(y)[x];
        }
        // Checked after every step, because a missed tile counts as shown from then on and a later
        // box could cover the mistake.
        ASSERT_EQ(screen, frame.Pixels) << "after step " << step;
    }
}

// The odd sizes leave partial tiles: 801 is 25 tiles of 32 plus one pixel column, 33 is one tile
// plus a single row, and 1 x 1 is smaller than any tile.
INSTANTIATE_TEST_SUITE_P(Buffers, ChangedTilesSizes,
                         ::testing::Values(Size{800, 600}, Size{801, 599}, Size{1066, 800}, Size{31, 33}, Size{1, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

TEST(ChangedTiles, OnePixelReportsItsTileAndNeighboursInARowBecomeOne)
{
    Surface frame = Blank(800, 600);
    ChangedTiles tiles;
    tiles.Reset(800, 600);
    // Uses up the full report that follows a Reset, so that later calls return changes only.
    tiles.Compare(frame);

    frame.Row(599)[799] = 1;
    auto one = tiles.Compare(frame);
    ASSERT_EQ(one.size(), 1u);
    // Pixel 799, 599 lies in tile column 24 and row 18, which start at 768 and 576. That leaves
    // 800 - 768 = 32 across and 600 - 576 = 24 down.
    EXPECT_EQ(one[0], (PixelRect{768, 576, 32, 24})) << "the corner tile, cut at the edges";

    // In tile row 1, x 10 and 40 fall in tiles 0 and 1 and join into one 64 wide rectangle. x 100
    // falls in tile 3, and the unchanged tile 2 keeps it separate. The pixel at y 70 is in the
    // tile row below and is not joined, although its tile touches the first rectangle.
    frame.Row(40)[10] = 2;
    frame.Row(40)[40] = 2;
    frame.Row(40)[100] = 2;
    frame.Row(70)[10] = 2;
    auto some = tiles.Compare(frame);
    ASSERT_EQ(some.size(), 3u);
    EXPECT_EQ(some[0], (PixelRect{0, 32, 64, 32}));
    EXPECT_EQ(some[1], (PixelRect{96, 32, 32, 32}));
    EXPECT_EQ(some[2], (PixelRect{0, 64, 32, 32}));
}

TEST(ChangedTiles, AForgottenScreenOrANewSizeIsReportedWhole)
{
    Surface frame = Blank(800, 600);
    ChangedTiles tiles;
    tiles.Reset(800, 600);
    tiles.Compare(frame);
    // The frame has not changed, so a full report can only come from the screen being forgotten.
    tiles.ForgetScreen();
    auto whole = tiles.Compare(frame);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0], (PixelRect{0, 0, 800, 600}));

    const Surface larger = Blank(1066, 800);
    // No Reset is called for the new size; Compare itself has to notice that the frame no longer
    // matches.
    auto resized = tiles.Compare(larger);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0], (PixelRect{0, 0, 1066, 800}));
}

struct WindowCase {
    Size Window;
    Size Buffer;
    PixelRect Picture;
};

class WindowPictures : public ::testing::TestWithParam<WindowCase> {};

// Tiles written one by one give the pixels of one whole copy, and every
// window pixel shows the back-buffer pixel the pointer mapping names.
TEST_P(WindowPictures, TilesOneByOneEqualAWholeCopyAndFollowThePointerMapping)
{
    const WindowCase c = GetParam();
    Surface buffer = Blank(c.Buffer.W, c.Buffer.H);
    for (std::int32_t y = 0; y < buffer.Height; ++y)
        for (std::int32_t x = 0; x < buffer.Width; ++x)
            buffer.Row(y)[x] = static_cast<std::uint16_t>(x * 41 + y * 977);
    WindowPicture picture;
    picture.Reset(c.Window.W, c.Window.H, c.Buffer.W, c.Buffer.H);
    EXPECT_EQ(picture.Picture(), c.Picture);

    const Pixel32Layout layout;
    const std::size_t size = static_cast<std::size_t>(c.Window.W) * c.Window.H;
    // Both images start at 0, and the bars around the picture must still be 0 at the end, as Copy
    // may write only inside the picture.
    std::vector<std::uint32_t> whole(size, 0);
    std::vector<std::uint32_t> tiled(size, 0);
    EXPECT_EQ(picture.Copy(buffer, {0, 0, c.Buffer.W, c.Buffer.H}, whole.data(), c.Window.W, layout), c.Picture);
    // When the scale is not whole, a tile's edges fall between window pixels: at 640 x 480 from
    // 800 x 600 a 32 pixel tile covers 25.6. Neighbouring tiles must round their shared edge
    // alike, or a gap or a wrong pixel would appear.
    for (std::int32_t y = 0; y < c.Buffer.H; y += ChangedTiles::TileSize)
        for (std::int32_t x = 0; x < c.Buffer.W; x += ChangedTiles::TileSize)
            picture.Copy(buffer,
                         {x, y, std::min(ChangedTiles::TileSize, c.Buffer.W - x),
                          std::min(ChangedTiles::TileSize, c.Buffer.H - y)},
                         tiled.data(), c.Window.W, layout);
    ASSERT_EQ(tiled, whole);

    const Letterbox box = FitLetterbox(c.Window.W, c.Window.H, c.Buffer.W, c.Buffer.H);
    for (std::int32_t y = 0; y < c.Window.H; ++y)
        for (std::int32_t x = 0; x < c.Window.W; ++x) {
            const BufferPoint p = WindowToBuffer(box, x, y);
            const bool inside = x >= c.Picture.X && x < c.Picture.X + c.Picture.W && y >= c.Picture.Y &&
                                y < c.Picture.Y + c.Picture.H;
            // The mapped point is used for reading only inside the picture; in the bars the
            // expected value is 0.
            const std::uint32_t want = inside ? ToPixel32(buffer.Row(p.Y)[p.X], layout) : 0;
            ASSERT_EQ(whole[static_cast<std::size_t>(y) * c.Window.W + x], want) << x << "," << y;
        }
}

// In the 1280 x 800 case the height sets the scale, 800 / 600, and the width of 1066.67 is cut to
// 1066. The 214 columns left over put the picture at x 107. In the 1280 x 1024 case the width
// decides and the bars are above and below, (1024 - 960) / 2 = 32 rows each.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowPictures,
    ::testing::Values(WindowCase{{800, 600}, {800, 600}, {0, 0, 800, 600}},
                      WindowCase{{1280, 720}, {800, 600}, {160, 0, 960, 720}},
                      WindowCase{{1280, 800}, {800, 600}, {107, 0, 1066, 800}},
                      WindowCase{{1920, 1080}, {800, 600}, {240, 0, 1440, 1080}},
                      WindowCase{{1280, 1024}, {800, 600}, {0, 32, 1280, 960}},
                      WindowCase{{640, 480}, {800, 600}, {0, 0, 640, 480}},
                      WindowCase{{1920, 1080}, {1440, 1080}, {240, 0, 1440, 1080}}),
    [](const auto& info) {
        // The buffer size belongs in the name because the 1920 x 1080 window occurs twice and test
        // names must be unique.
        return std::to_string(info.param.Window.W) + "x" + std::to_string(info.param.Window.H) + "_from_" +
               std::to_string(info.param.Buffer.W) + "x" + std::to_string(info.param.Buffer.H);
    });

TEST(WindowPicture, RGB565BecomesEightBitsAChannelWithFullWhiteAndTheLayoutsShifts)
{
    const Pixel32Layout xrgb;
    // These shifts put red lowest and blue highest, which is why pure blue 0x001F gives 0xFF0000
    // below.
    const Pixel32Layout xbgr{0, 8, 16};
    EXPECT_EQ(ToPixel32(0xFFFF, xrgb), 0xFFFFFFu);
    EXPECT_EQ(ToPixel32(0x0000, xrgb), 0x000000u);
    EXPECT_EQ(ToPixel32(0xF800, xrgb), 0xFF0000u);
    EXPECT_EQ(ToPixel32(0x07E0, xrgb), 0x00FF00u);
    EXPECT_EQ(ToPixel32(0x001F, xbgr), 0xFF0000u);
    // Red and blue are 16 of 31: 16 << 3 | 16 >> 2 = 132, or 0x84. Green is 32 of 63: 32 << 2 | 32
    // >> 4 = 130, or 0x82.
    EXPECT_EQ(ToPixel32(0x8410, xrgb), 0x848284u) << "the top bits repeated below";
}

// Every 16-bit value, in rows whose lengths leave a tail after the vectors,
// starting at every place within a 16-byte line, and nothing written beside
// the row.
TEST(WindowPicture, ARowConvertsEveryValueAsOnePixelDoes)
{
    std::vector<std::uint16_t> from(65536 + 5);
    // The factor is odd, so the first 65536 products cover every 16-bit value once. The five extra
    // entries make the length 65541, which leaves five pixels after the last group of eight.
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<std::uint16_t>(i * 40503u);
    const auto whole = static_cast<std::int32_t>(from.size());
    for (const std::size_t offset : {0u, 1u, 2u, 3u}) {
        for (const std::int32_t count : {whole, 7, 8, 9, 0, 63, 64, 65, 71}) {
            // One guard pixel lies in front of the row and one behind it. At offset 3 with the
            // full length the rear guard is index 1 + 3 + 65541 = 65545, the last element.
            std::vector<std::uint32_t> to(from.size() + 5, 0xDEADBEEF);
            std::uint32_t* const start = to.data() + 1 + offset;
            ToPixel32Row(start, from.data(), count);
            for (std::int32_t i = 0; i < count; ++i)
                ASSERT_EQ(start[i], ToPixel32(from[static_cast<std::size_t>(i)], Pixel32Layout{}))
                    << "count " << count << ", start " << offset << ", pixel " << i;
            // Converted pixels have a zero top byte in this layout, so a stray write cannot look
            // like the guard value. For count 0 the rear guard is the row's own first pixel.
            EXPECT_EQ(start[-1], 0xDEADBEEFu) << "count " << count << ", start " << offset;
            EXPECT_EQ(start[count], 0xDEADBEEFu) << "count " << count << ", start " << offset;
        }
    }
}

} // namespace
} // namespace corvane
