#pragma once
// A picture file held in memory, decoded and converted to RGB565. The desktop
// decodes with SDL_image, the web build with stb_image; both keep the exact
// key colour as the key and dither the same way.

#include "platform/PictureType.h"
#include "platform/Surface.h"
#include "platform/SurfaceLoad.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvane {

// The picture at its own size (no key), or nothing with error and why set
// (why names no file). With expected, any other size is refused from the
// header.
std::optional<Surface> DecodeToRgb565(std::span<const std::uint8_t> bytes, PictureType type,
                                      PictureConversion conversion, PictureError& error, std::string& why,
                                      std::optional<PictureSize> expected = std::nullopt);

} // namespace corvane
