/*
 * Decides whether a master picture fits the shape the game expects, and turns its shrunk pixels
 * into RGB565. MasterSizesFor works from the header alone, so a wrong picture is refused before
 * any decoding. KeyedMasterPixel settles coverage first and then shares the colour conversion in
 * PlainMasterPixel.
 */
#include "platform/MasterPixels.h"

#include "platform/Dither565.h"
#include "platform/ScaledBlit.h"

namespace corvane {
namespace {

std::uint16_t ToRgb565(int r, int g, int b)
{
    // Keeps the top 5, 6 and 5 bits: (255, 128, 8) gives 31, 32 and 1, packed as 0xFC01.
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A colour that only rounds to the key keeps its meaning of "drawn": one step
// more green is the nearest value that is not the key.
std::uint16_t NotKey(std::uint16_t pixel) { return pixel == KeyColour ? static_cast<std::uint16_t>(pixel ^ 0x0020) : pixel; }

// A master is drawn at two or four times its picture's size.
std::optional<PictureSize> MasterSizeFor(const PictureSize& size, const MasterShape& shape)
{
    // The products are 64-bit, so a large base size cannot overflow. A base of 100x50 accepts
    // 200x100 or 400x200; both sides must use the same factor.
    for (const std::int64_t times : {2, 4}) {
        const PictureSize want{shape.BaseWidth * times, shape.BaseHeight * times};
        if (size == want)
            return want;
    }
    return std::nullopt;
}

} // namespace

std::optional<MasterSizes> MasterSizesFor(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                          double scale, std::string& why)
{
    const int width = ScaledEdge(shape.BaseWidth, scale);
    const int height = ScaledEdge(shape.BaseHeight, scale);
    if (shape.BaseWidth <= 0 || shape.BaseHeight <= 0 || width <= 0 || height <= 0) {
        why = "no size to draw it at";
        return std::nullopt;
    }
    const std::optional<PictureSize> size = ReadPictureSize(compressed, shape.Type);
    if (!size) {
        why = "the picture's header cannot be read";
        return std::nullopt;
    }
    const std::optional<PictureSize> expected = MasterSizeFor(*size, shape);
    if (!expected) {
        why = "the picture is " + SizeText(*size) + ", not twice or four times the " +
              SizeText({shape.BaseWidth, shape.BaseHeight}) + " the game draws it at";
        return std::nullopt;
    }
    return MasterSizes{width, height, *expected};
}

std::uint16_t KeyedMasterPixel(int r, int g, int b, int a, bool dithered, int x, int y)
{
    // Coverage 127 gives 254 and becomes the key, 128 gives 256 and is drawn. This also keeps a
    // zero coverage away from the division below.
    if (a * 2 < 255)
        return KeyColour;
    if (a == 255)
        return PlainMasterPixel(r, g, b, dithered, x, y);
    // Undoes the premultiplication, rounding to nearest: c = 64 at a = 128 gives (16320 + 64) /
    // 128 = 128. The cap catches a colour that exceeds its coverage.
    const auto unpremultiply = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
    return PlainMasterPixel(unpremultiply(r), unpremultiply(g), unpremultiply(b), dithered, x, y);
}

std::uint16_t PlainMasterPixel(int r, int g, int b, bool dithered, int x, int y)
{
    // The position matters only to the dithering, whose pattern depends on it.
    return dithered ? Dither565(r, g, b, x, y) : NotKey(ToRgb565(r, g, b));
}

} // namespace corvane
