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

// The size the header of a picture of that type gives, or nothing when the
// header cannot be read.
std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes, PictureType type);

// Why a picture of that type may not be decoded (its header unreadable, or
// larger than MaxPictureSide), or nothing when it may.
std::optional<std::string> RefusedPictureSize(std::span<const std::uint8_t> bytes, PictureType type);

} // namespace corvane
