#pragma once
// A 16-bit RGB565 off-screen surface: the only kind of picture the game draws
// with. The back buffer is one of these too.

#include <cstdint>
#include <vector>

namespace corvane {

// Red mask + blue mask of RGB565: pure magenta, the transparent colour of
// every picture of the game.
inline constexpr std::uint16_t KeyColour = 0xF800 + 0x001F;

struct Surface {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Pitch = 0; // pixels per row
    std::vector<std::uint16_t> Pixels;
    bool HasKey = false;
    std::uint16_t Key = 0;
    // The size in table coordinates of a picture made for a scale other than
    // 1; zero means Width and Height.
    std::int32_t BaseWidth = 0;
    std::int32_t BaseHeight = 0;

    std::uint16_t* Row(std::int32_t y) { return Pixels.data() + static_cast<std::size_t>(y) * Pitch; }
    const std::uint16_t* Row(std::int32_t y) const { return Pixels.data() + static_cast<std::size_t>(y) * Pitch; }
};

// Left, top, right, bottom; right and bottom exclusive. All zero means the
// whole source surface.
struct BlitRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

} // namespace corvane
