#pragma once
// Ordered (4 x 4 Bayer) dithering into RGB565, for the large smooth pictures
// (the cloth, the paper) whose gentle shading would otherwise fall into a few
// flat bands of 16-bit colour. The result is never the key colour.

#include "platform/Surface.h"

#include <array>
#include <cstdint>

namespace corvane {

namespace detail {
inline constexpr std::array<std::uint8_t, 16> Bayer4 = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// floor(value * levels / 255 + threshold), threshold = (b + 0.5) / 16, in
// whole numbers.
constexpr int DitherChannel(int value, int levels, int bayer)
{
    const int v = (value * levels * 32 + 255 * (2 * bayer + 1)) / (255 * 32);
    return v > levels ? levels : v;
}

// DitherChannel for every value and threshold, looked up rather than divided
// per pixel: [bayer][value].
template <int Levels>
inline constexpr auto DitherTable = [] {
    std::array<std::array<std::uint8_t, 256>, 16> table{};
    for (int b = 0; b < 16; ++b)
        for (int v = 0; v < 256; ++v)
            table[static_cast<std::size_t>(b)][static_cast<std::size_t>(v)] =
                static_cast<std::uint8_t>(DitherChannel(v, Levels, b));
    return table;
}();
} // namespace detail

// The 8-bit colour (r, g, b) at pixel (x, y) of its picture.
constexpr std::uint16_t Dither565(int r, int g, int b, int x, int y)
{
    const std::size_t bayer = detail::Bayer4[static_cast<std::size_t>((y & 3) * 4 + (x & 3))];
    const auto& fives = detail::DitherTable<31>[bayer];
    const auto& sixes = detail::DitherTable<63>[bayer];
    const auto pixel = static_cast<std::uint16_t>((fives[static_cast<std::uint8_t>(r)] << 11) |
                                                  (sixes[static_cast<std::uint8_t>(g)] << 5) |
                                                  fives[static_cast<std::uint8_t>(b)]);
    // The key means "not drawn": one step more green keeps the pixel drawn.
    return pixel == KeyColour ? static_cast<std::uint16_t>(pixel ^ 0x0020) : pixel;
}

} // namespace corvane
