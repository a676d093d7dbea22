#pragma once
// Decoding picture files held in memory with the decoder their name asks for
// (no guessing from the bytes), after reading the picture's size from its
// header: a picture larger than the game can use is refused before any large
// allocation.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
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

struct SdlSurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

std::string SizeText(const PictureSize& size);

// The decoded picture, or null with why set (no file name in it). With
// expected, a picture of any other size is refused from its header.
SdlSurfacePtr DecodePicture(std::span<const std::uint8_t> bytes, PictureType type, std::string& why,
                            std::optional<PictureSize> expected = std::nullopt);

} // namespace corvane
