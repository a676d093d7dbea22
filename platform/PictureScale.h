#pragma once
// A picture made for a scale from its large master: decoded, shrunk with Qt's
// smooth (area-averaging) scaling and converted to RGB565. A keyed master is
// shrunk with its key as transparency, and each pixel then becomes either the
// key (less than half covered) or its own colour, never a blend with the key.

#include "platform/PictureDecode.h"
#include "platform/Surface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvane {

struct MasterShape {
    std::int32_t BaseWidth = 0; // the picture's size in table coordinates
    std::int32_t BaseHeight = 0;
    bool Keyed = false; // KeyColour marks transparent pixels
    bool Dithered = false; // ordered dithering into RGB565 (the cloth, the paper)
    PictureType Type = PictureType::Png; // the one decoder the master is given to
};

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
