#pragma once
// The kinds of picture file the game reads, told by their name (no guessing
// from the bytes), and their size read from the header alone: a picture
// larger than the game can use is refused before any large allocation.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

enum class PictureType { Bmp, Jpeg, Png };

struct PictureExtension {
    std::string_view Extension; // compared ignoring ASCII case
    PictureType Type;
};

inline constexpr std::array<PictureExtension, 4> PictureExtensions = {{
    {".bmp", PictureType::Bmp},
    {".jpg", PictureType::Jpeg},
    {".jpeg", PictureType::Jpeg},
    {".png", PictureType::Png},
}};

// The largest width and height accepted; the game's largest pictures are
// 3200x2400.
inline constexpr int MaxPictureSide = 4096;

std::optional<PictureType> PictureTypeFor(std::string_view fileName);

struct PictureSize {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
};

constexpr bool operator==(const PictureSize& a, const PictureSize& b)
{
    return a.Width == b.Width && a.Height == b.Height;
}

std::string SizeText(const PictureSize& size);

// The size the header of a picture of that type gives, or nothing when the
// header cannot be read.
std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes, PictureType type);

// What a file may hold beyond its pixels, checked before decoding: a
// progressive JPEG of more scans than any encoder writes, or a PNG of many
// or large text and other ancillary chunks, of more compressed data than its
// size can need, or of a depth or colour type the game's pictures never have,
// would cost time or memory out of all proportion to its pixels.
inline constexpr int MaxJpegScans = 64;
inline constexpr int MaxPngAncillaryChunks = 32;
inline constexpr std::int64_t MaxPngAncillaryBytes = 256 * 1024;

// Why the bytes are refused, or nothing when they may be decoded.
std::optional<std::string> CheckPictureStructure(std::span<const std::uint8_t> bytes, PictureType type,
                                                 const PictureSize& size);

// Why a picture of that type may not be decoded (its header unreadable,
// larger than MaxPictureSide, not the expected size when one is given, or
// its structure refused), or nothing when it may.
std::optional<std::string> RefusedPicture(std::span<const std::uint8_t> bytes, PictureType type,
                                          std::optional<PictureSize> expected = std::nullopt);

} // namespace corvane
