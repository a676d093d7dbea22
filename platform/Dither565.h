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
} // namespace detail

// The 8-bit colour (r, g, b) at pixel (x, y) of its picture.
constexpr std::uint16_t Dither565(int r, int g, int b, int x, int y)
{
    const int bayer = detail::Bayer4[static_cast<std::size_t>((y & 3) * 4 + (x & 3))];
    const auto pixel = static_cast<std::uint16_t>((detail::DitherChannel(r, 31, bayer) << 11) |
                                                  (detail::DitherChannel(g, 63, bayer) << 5) |
                                                  detail::DitherChannel(b, 31, bayer));
    // The key means "not drawn": one step more green keeps the pixel drawn.
    return pixel == KeyColour ? static_cast<std::uint16_t>(pixel ^ 0x0020) : pixel;
}

} // namespace corvane
