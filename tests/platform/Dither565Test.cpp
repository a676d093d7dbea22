#include "platform/Dither565.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace corvane {
namespace {

constexpr std::uint16_t Rounded565(int r, int g, int b)
{
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A felt-like patch: green with a soft light, a slow mottle and a fine grain
// of a few per cent, as the cloth.
void FeltAt(int x, int y, int& r, int& g, int& b)
{
    const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
    const double grain = static_cast<double>(hash % 1000u) / 1000.0 - 0.5;
    const double f = 1.1 - 0.15 * std::hypot(x - 100.0, y - 60.0) / 125.0 +
                     0.03 * std::sin(x * 0.07) * std::cos(y * 0.05) + 0.06 * grain;
    r = static_cast<int>(std::lround(22 * f));
    g = static_cast<int>(std::lround(96 * f));
    b = static_cast<int>(std::lround(58 * f));
}

TEST(Dither565, ADitheredClothKeepsManyMoreColoursInAPatchAndNoKey)
{
    std::set<std::uint16_t> plain;
    std::set<std::uint16_t> dithered;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            int r = 0, g = 0, b = 0;
            FeltAt(x, y, r, g, b);
            plain.insert(Rounded565(r, g, b));
            dithered.insert(Dither565(r, g, b, x, y));
        }
    EXPECT_GE(dithered.size(), 2 * plain.size()) << plain.size() << " colours undithered";
    EXPECT_EQ(dithered.count(KeyColour), 0u);
}

// Over a 4 x 4 tile a flat colour keeps its mean to a fraction of a step, so
// the picture is as bright as before; the extremes stay exact.
TEST(Dither565, FlatColoursKeepTheirMeanAndExtremesStayExact)
{
    struct Case {
        int R, G, B;
    };
    for (const Case c : {Case{0, 0, 0}, Case{255, 255, 255}, Case{22, 96, 58}, Case{249, 245, 230}, Case{130, 3, 77}}) {
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const std::uint16_t p = Dither565(c.R, c.G, c.B, x, y);
                r += (p >> 11) * 255.0 / 31;
                g += ((p >> 5) & 0x3F) * 255.0 / 63;
                b += (p & 0x1F) * 255.0 / 31;
            }
        EXPECT_NEAR(r / 16, c.R, 255.0 / 31 / 4) << c.R << "," << c.G << "," << c.B;
        EXPECT_NEAR(g / 16, c.G, 255.0 / 63 / 4) << c.R << "," << c.G << "," << c.B;
        EXPECT_NEAR(b / 16, c.B, 255.0 / 31 / 4) << c.R << "," << c.G << "," << c.B;
    }
    EXPECT_EQ(Dither565(0, 0, 0, 3, 1), 0x0000);
    EXPECT_EQ(Dither565(255, 255, 255, 2, 2), 0xFFFF);
}

TEST(Dither565, NoColourNearMagentaBecomesTheKey)
{
    for (int r = 240; r <= 255; ++r)
        for (int g = 0; g <= 6; ++g)
            for (int b = 240; b <= 255; ++b)
                for (int i = 0; i < 16; ++i)
                    ASSERT_NE(Dither565(r, g, b, i % 4, i / 4), KeyColour) << r << "," << g << "," << b;
}

} // namespace
} // namespace corvane
