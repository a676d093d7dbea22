// The web build's picture decoding: stb_image, without SDL. Built only for
// the web; its JPEG decoder rounds a few pixels differently from libjpeg.

#include "platform/PictureConvert.h"

#include "platform/Dither565.h"
#include "platform/SurfaceOps.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_THREAD_LOCALS
#include <stb_image.h>

#include <climits>
#include <memory>

namespace corvane {

namespace {

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

} // namespace

std::optional<Surface> DecodeToRgb565(std::span<const std::uint8_t> bytes, PictureType type,
                                      PictureConversion conversion, PictureError& error, std::string& why,
                                      std::optional<PictureSize> expected)
{
    error = PictureError::NotLoaded;
    if (auto refused = RefusedPicture(bytes, type, expected)) {
        why = *refused;
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "the picture file is too large";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    const std::unique_ptr<unsigned char, StbFree> rgb(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 3));
    if (!rgb) {
        why = stbi_failure_reason();
        return std::nullopt;
    }
    // A decoder may find other sizes further on than the header said.
    if (w > MaxPictureSide || h > MaxPictureSide) {
        why = "the picture is larger than " + std::to_string(MaxPictureSide) + "x" + std::to_string(MaxPictureSide);
        return std::nullopt;
    }
    const bool dithered = conversion == PictureConversion::Dithered;
    Surface s = CreateSurface(w, h);
    const unsigned char* from = rgb.get();
    for (int y = 0; y < h; ++y) {
        std::uint16_t* to = s.Row(y);
        for (int x = 0; x < w; ++x, from += 3) {
            const int red = from[0], green = from[1], blue = from[2];
            // The same truncation to 5-6-5 bits as the desktop's.
            if (!dithered)
                to[x] = static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
            else
                to[x] = (red == 255 && green == 0 && blue == 255) ? KeyColour : Dither565(red, green, blue, x, y);
        }
    }
    return s;
}

} // namespace corvane
