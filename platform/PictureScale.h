#pragma once
// A picture made for a scale from its large master: decoded, shrunk by area
// averaging and converted to RGB565 (platform/MasterPixels.h). The desktop
// shrinks with Qt's smooth scaling, the web build with its own.

#include "platform/MasterPixels.h"
#include "platform/Surface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvane {

// round(BaseWidth * scale) x round(BaseHeight * scale) pixels, and one more
// column and row copied from the edge, with BaseWidth and BaseHeight set and
// no key set; nothing when the bytes are not a picture of shape.Type, or one
// larger than MaxPictureSide (refused from its header, before decoding).
// What shrinks the masters, with its version: pictures kept from another
// scaler may differ.
std::string PictureScalerName();

std::optional<Surface> SurfaceFromMaster(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                         double scale);

// The same, with why it failed: a master whose header does not give exactly
// two or four times the base size is refused before decoding.
std::optional<Surface> SurfaceFromMaster(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                         double scale, std::string& why);

} // namespace corvane
