#include "platform/AreaShrink.h"
#include "platform/MasterPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One channel's value per pixel, the same in all four channels.
Bytes Grey(std::initializer_list<std::uint8_t> values)
{
    Bytes out;
    for (const std::uint8_t v : values)
        out.insert(out.end(), {v, v, v, v});
    return out;
}

struct ShrinkCase {
    const char* What;
    Bytes From;
    int FromWidth, FromHeight, Width, Height;
    Bytes Want;
};

class AreaShrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(AreaShrink, EachPixelIsTheMeanOfTheAreaItCovers)
{
    const ShrinkCase& c = GetParam();
    EXPECT_EQ(ShrinkByArea(c.From, c.FromWidth, c.FromHeight, c.Width, c.Height), c.Want) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Every, AreaShrink, ::testing::Values(
    ShrinkCase{"the same size", Grey({1, 2, 3, 250}), 2, 2, 2, 2, Grey({1, 2, 3, 250})},
    ShrinkCase{"halved: blocks of four", Grey({0, 4, 100, 104, 8, 12, 108, 112, 200, 200, 0, 0, 200, 201, 0, 2}),
               4, 4, 2, 2, Grey({6, 106, 200, 1})},
    // Each result pixel covers one and a half source pixels: the middle one
    // counts half for each.
    ShrinkCase{"three to two", Grey({30, 60, 90}), 3, 1, 2, 1, Grey({40, 80})},
    ShrinkCase{"three to two down", Grey({30, 60, 90}), 1, 3, 1, 2, Grey({40, 80})},
    ShrinkCase{"rounded to nearest", Grey({0, 1}), 2, 1, 1, 1, Grey({1})},
    ShrinkCase{"to nothing", Grey({5}), 1, 1, 0, 1, {}},
    ShrinkCase{"fewer bytes than the size says", Grey({5, 6, 7}), 2, 2, 1, 1, {}}));

TEST(AreaShrink, ChannelsStayApart)
{
    const Bytes from = {255, 0, 0, 255, 0, 0, 255, 255}; // red, blue
    EXPECT_EQ(ShrinkByArea(from, 2, 1, 1, 1), (Bytes{128, 0, 128, 255}));
}

TEST(KeyedMasterPixel, LessThanHalfCoveredIsTheKeyElseTheColourUnpremultiplied)
{
    EXPECT_EQ(KeyedMasterPixel(0, 0, 0, 0, false, 0, 0), KeyColour);
    EXPECT_EQ(KeyedMasterPixel(100, 100, 100, 127, false, 0, 0), KeyColour);
    // White at 128 of 255 coverage is white.
    EXPECT_EQ(KeyedMasterPixel(128, 128, 128, 128, false, 0, 0), 0xFFFF);
    EXPECT_EQ(KeyedMasterPixel(255, 255, 255, 255, false, 0, 0), 0xFFFF);
    // A colour that would round to the key stays drawn.
    EXPECT_NE(KeyedMasterPixel(255, 0, 255, 255, false, 0, 0), KeyColour);
    EXPECT_NE(PlainMasterPixel(255, 0, 255, false, 0, 0), KeyColour);
}

} // namespace
} // namespace corvane
