#pragma once

#include "io/ResourceResult.h"

#include <cstdint>
#include <span>
#include <string>

namespace corvane {

// Decodes the JPEG picture jpeg (its size checked from its header first) and
// writes it as a 24-bit Windows bitmap, a new file named bitmap inside the
// open folder; shown names the bitmap in reports, jpegShown the picture.
ResourceResult ConvertJpegToBitmap(std::span<const std::uint8_t> jpeg, const std::string& jpegShown, int folder,
                                   const std::string& bitmap, const std::string& bitmapShown);

} // namespace corvane
