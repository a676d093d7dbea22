#pragma once
// A strict reader for the one bitmap layout the game's pictures use:
// uncompressed 24-bit, bottom-up, BITMAPINFOHEADER.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane::tests {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Bmp24 {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // top row first

    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Parses `bytes`; on any deviation from the layout returns nothing and says why.
std::optional<Bmp24> parseBmp24(const QByteArray& bytes, QString& why);

inline constexpr Rgb Key{255, 0, 255};

constexpr std::uint16_t rgb565(const Rgb& p)
{
    return static_cast<std::uint16_t>(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3));
}

} // namespace corvane::tests
