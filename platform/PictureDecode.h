#pragma once
// Decoding picture files held in memory with SDL_image, by the decoder their
// name asks for, once their header's size is accepted.

#include "platform/PictureType.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

struct SdlSurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

// The decoded picture, or null with why set (no file name in it). With
// expected, a picture of any other size is refused from its header.
SdlSurfacePtr DecodePicture(std::span<const std::uint8_t> bytes, PictureType type, std::string& why,
                            std::optional<PictureSize> expected = std::nullopt);

} // namespace corvane
