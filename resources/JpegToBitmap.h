#pragma once

#include "resources/ResourceResult.h"

#include <filesystem>

namespace corvane {

// Decodes the picture file jpeg and writes it as a 24-bit Windows bitmap to
// bitmap, never through a symbolic link at that path.
ResourceResult ConvertJpegToBitmap(const std::filesystem::path& jpeg, const std::filesystem::path& bitmap);

} // namespace corvane
