/*
 * Picks a picture type from the ending of a file name and reads width and height out of the header
 * bytes, without decoding a pixel. ReadPictureSize hands the bytes to the reader for the given
 * type, which checks lengths before it reads a field and answers nothing when the header does not
 * fit. RefusedPictureSize builds on that and turns an unreadable or oversized header into a
 * message.
 */
#include "platform/PictureType.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace corvane {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length test comes first, since a shorter name would put the start before the text. For
// "PHOTO.JPG" and ".jpg" the comparison starts at 9 - 4 = 5.
bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size()
        && std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// Lowest byte first: 34 12 gives 0x1234. The caller must have checked that the bytes lie inside b;
// v holds four at most.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::uint32_t Be(std::span<const std::uint8_t> b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::optional<PictureSize> BmpSize(std::span<const std::uint8_t> b)
{
    // 26 bytes reach just past the four-byte height at 22.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    const std::uint32_t infoSize = Le(b, 14, 4);
    if (infoSize == 12) // the old OS/2 header: 16-bit sizes
        return PictureSize{Le(b, 18, 2), Le(b, 20, 2)};
    // Height is negative for top-down rows.
    const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
    const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
    // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
    // A stored height of -480 gives 480.
    return PictureSize{std::abs(static_cast<std::int64_t>(width)), std::abs(static_cast<std::int64_t>(height))};
}

bool IsJpegFrameMarker(std::uint8_t m)
{
    // The three exceptions lie inside the range but do not start a frame: C4 and CC carry coding
    // tables, C8 is reserved.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the marker segments up to the first frame header.
std::optional<PictureSize> JpegSize(std::span<const std::uint8_t> b)
{
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them, so only their two bytes are
        // skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::uint32_t length = Be(b, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        if (IsJpegFrameMarker(marker)) {
            if (at + 9 > b.size())
                return std::nullopt;
            return PictureSize{Be(b, at + 7, 2), Be(b, at + 5, 2)};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> PngSize(std::span<const std::uint8_t> b)
{
    static constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() < 24 || !std::equal(Signature.begin(), Signature.end(), b.begin()) || Be(b, 12, 4) != 0x49484452)
        return std::nullopt;
    return PictureSize{Be(b, 16, 4), Be(b, 20, 4)};
}

} // namespace

std::optional<PictureType> PictureTypeFor(std::string_view fileName)
{
    for (const PictureExtension& e : PictureExtensions)
        if (EndsWithNoCase(fileName, e.Extension))
            return e.Type;
    return std::nullopt;
}

std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes, PictureType type)
{
    switch (type) {
    case PictureType::Bmp:
        return BmpSize(bytes);
    case PictureType::Jpeg:
        return JpegSize(bytes);
    case PictureType::Png:
        return PngSize(bytes);
    }
    return std::nullopt;
}

std::optional<std::string> RefusedPictureSize(std::span<const std::uint8_t> bytes, PictureType type)
{
    const std::optional<PictureSize> size = ReadPictureSize(bytes, type);
    if (!size) {
        return std::string("the picture's header cannot be read");
    }
    // One side over the limit is enough: 4096x4096 passes, 4097x10 is refused.
    if (size->Width > MaxPictureSide || size->Height > MaxPictureSide) {
        return "the picture is " + std::to_string(size->Width) + "x" + std::to_string(size->Height)
            + ", larger than " + std::to_string(MaxPictureSide) + "x" + std::to_string(MaxPictureSide);
    }
    return std::nullopt;
}

} // namespace corvane
