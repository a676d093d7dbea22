#pragma once
// PNG pictures decoded through libpng itself, with its limits set: the size,
// the number of ancillary chunks kept and the memory one chunk may take. Its
// warnings and errors are kept for the report, never printed.

#include "platform/PictureDecode.h"

#include <cstdint>
#include <span>
#include <string>

namespace corvane {

// A 32-bit ARGB surface (SDL_PIXELFORMAT_ARGB8888; opaque where the file has
// no alpha), or null with why set.
SdlSurfacePtr DecodePng(std::span<const std::uint8_t> bytes, std::string& why);

} // namespace corvane
