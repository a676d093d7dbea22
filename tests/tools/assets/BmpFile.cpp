/*
 * Turns the bytes of a bitmap file into a top-down grid of RGB pixels, or into a reason for
 * turning it down. parseBmp24 tests the headers, then the total size, and only then copies pixels;
 * a failed test leaves through refuse.
 */
#include "tests/tools/assets/BmpFile.h"

namespace corvane::tests {

namespace {

// Reads little-endian: 36 00 00 00 gives 54. The step through unsigned char keeps a byte such as
// FF from being sign-extended over the higher bytes.
std::uint32_t u32(const QByteArray& b, int at)
{
    const auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

std::uint32_t u16(const QByteArray& b, int at) { return u32(b, at) & 0xFFFF; }

std::nullopt_t refuse(QString& why, const char* reason)
{
    why = QString::fromLatin1(reason);
    return std::nullopt;
}

} // namespace

std::optional<Bmp24> parseBmp24(const QByteArray& b, QString& why)
{
    // The size test comes first, since the fixed offsets read below all lie within these 54 bytes.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return refuse(why, "not a bitmap");
    if (u32(b, 2) != static_cast<std::uint32_t>(b.size()))
        return refuse(why, "file size field is wrong");
    if (u32(b, 10) != 54 || u32(b, 14) != 40)
        return refuse(why, "unexpected header layout");
    const auto width = static_cast<std::int32_t>(u32(b, 18));
    const auto height = static_cast<std::int32_t>(u32(b, 22));
    if (width <= 0 || height <= 0)
        return refuse(why, "not a bottom-up picture");
    if (u16(b, 26) != 1 || u16(b, 28) != 24 || u32(b, 30) != 0)
        return refuse(why, "not uncompressed 24-bit");
    // Rows are padded to a multiple of four bytes: width 3 has 9 bytes and takes 12.
    const int row = (width * 3 + 3) & ~3;
    if (static_cast<qsizetype>(54) + static_cast<qsizetype>(row) * height != b.size())
        return refuse(why, "pixel data size is wrong");
    Bmp24 out{width, height, {}};
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The file holds the bottom row first: with height 2 and row 8, y 0 starts at 62 and y 1
        // at 54.
        const int line = 54 + (height - 1 - y) * row;
        for (int x = 0; x < width; ++x) {
            const int at = line + 3 * x;
            // Stored as blue, green, red, hence the reversed offsets.
            out.pixels[static_cast<std::size_t>(y * width + x)] = {static_cast<std::uint8_t>(b[at + 2]),
                                                                  static_cast<std::uint8_t>(b[at + 1]),
                                                                  static_cast<std::uint8_t>(b[at])};
        }
    }
    return out;
}

} // namespace corvane::tests
