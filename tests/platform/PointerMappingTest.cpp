#include "platform/Input.h"
#include "platform/PointerMapping.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr MouseBounds Screen{0, 0, 800, 600};

BufferPoint Map(std::int32_t windowW, std::int32_t windowH, std::int32_t x, std::int32_t y)
{
    return ClampToBounds(WindowToBuffer(FitLetterbox(windowW, windowH, 800, 600), x, y), Screen);
}

TEST(PointerMapping, LetterboxCentresThePictureWithItsAspectKept)
{
    struct Case {
        std::int32_t W, H;
        std::int32_t OffsetX, OffsetY;
        double Scale; // window pixels per buffer pixel
    };
    const Case cases[] = {
        {800, 600, 0, 0, 1.0},      // the picture's own size
        {1600, 1200, 0, 0, 2.0},    // same aspect, twice the size
        {1280, 720, 160, 0, 1.2},   // wide screen: bars left and right
        {1920, 1080, 240, 0, 1.8},  // full HD
        {800, 800, 0, 100, 1.0},    // tall window: bars above and below
        {1024, 1024, 0, 128, 1.28}, // tall, scaled
    };
    for (const Case& c : cases) {
        const Letterbox box = FitLetterbox(c.W, c.H, 800, 600);
        EXPECT_EQ(box.OffsetX, c.OffsetX) << c.W << "x" << c.H;
        EXPECT_EQ(box.OffsetY, c.OffsetY) << c.W << "x" << c.H;
        EXPECT_DOUBLE_EQ(double(box.WindowSpanX) / box.BufferSpanX, c.Scale) << c.W << "x" << c.H;
        EXPECT_DOUBLE_EQ(double(box.WindowSpanY) / box.BufferSpanY, c.Scale) << c.W << "x" << c.H;
    }
}

TEST(PointerMapping, WindowPositionsLandOnTheirBufferPixels)
{
    struct Case {
        std::int32_t W, H, X, Y;
        std::int32_t BufferX, BufferY;
    };
    const Case cases[] = {
        {800, 600, 0, 0, 0, 0},         {800, 600, 799, 599, 799, 599}, {1600, 1200, 3, 5, 1, 2},
        {1280, 720, 640, 360, 400, 300}, // centre to centre, exactly on a pixel edge
        {1280, 720, 160, 0, 0, 0},       // the picture's top-left corner
        {1280, 720, 161, 1, 0, 0},       // still inside the first pixel (scale 1.2)
        {1280, 720, 159, 0, -1, 0},      // on the bar left of the picture
        {1280, 720, 1119, 719, 799, 599}, // the picture's last pixel
        {800, 800, 400, 100, 400, 0},
    };
    for (const Case& c : cases) {
        const BufferPoint p = WindowToBuffer(FitLetterbox(c.W, c.H, 800, 600), c.X, c.Y);
        EXPECT_EQ(p.X, c.BufferX) << c.W << "x" << c.H << " at " << c.X << "," << c.Y;
        EXPECT_EQ(p.Y, c.BufferY) << c.W << "x" << c.H << " at " << c.X << "," << c.Y;
    }
}

TEST(PointerMapping, TopLeftIsZeroAndThePointerNeverLeavesTheBounds)
{
    const std::pair<std::int32_t, std::int32_t> windows[] = {{800, 600}, {1280, 720}, {800, 800}, {1920, 1080}, {640, 480}};
    for (const auto& [w, h] : windows) {
        const BufferPoint corner = Map(w, h, 0, 0);
        EXPECT_EQ(corner.X, 0) << w << "x" << h;
        EXPECT_EQ(corner.Y, 0) << w << "x" << h;
        // Off the window on every side, and on the bars.
        for (std::int32_t x = -50; x <= w + 50; x += 7) {
            for (std::int32_t y = -50; y <= h + 50; y += 11) {
                const BufferPoint p = Map(w, h, x, y);
                ASSERT_GE(p.X, 0);
                ASSERT_LE(p.X, 800);
                ASSERT_GE(p.Y, 0);
                ASSERT_LE(p.Y, 600);
            }
        }
    }
    // The bounds are inclusive: the bar right of a wide picture gives 800.
    EXPECT_EQ(Map(1280, 720, 1279, 719).X, 800);
    EXPECT_EQ(Map(1280, 720, 1279, 719).Y, 599);
}

TEST(PointerMapping, ClampingTakesXThenYToTheirBounds)
{
    const MouseBounds b{10, 20, 30, 40};
    struct Case {
        BufferPoint In, Out;
    };
    const Case cases[] = {
        {{5, 25}, {10, 25}},  {{35, 25}, {30, 25}}, {{15, 5}, {15, 20}},  {{15, 45}, {15, 40}},
        {{-9, -9}, {10, 20}}, {{99, 99}, {30, 40}}, {{10, 40}, {10, 40}}, {{30, 20}, {30, 20}},
    };
    for (const Case& c : cases) {
        const BufferPoint p = ClampToBounds(c.In, b);
        EXPECT_EQ(p.X, c.Out.X);
        EXPECT_EQ(p.Y, c.Out.Y);
    }
}

TEST(PointerMapping, StartPositionIsHalfTheScreenWithHalvesToEven)
{
    EXPECT_EQ(HalfToEven(800), 400);
    EXPECT_EQ(HalfToEven(600), 300);
    EXPECT_EQ(HalfToEven(801), 400); // 400.5
    EXPECT_EQ(HalfToEven(803), 402); // 401.5
    EXPECT_EQ(HalfToEven(1), 0);     // 0.5
}

} // namespace
} // namespace corvane
