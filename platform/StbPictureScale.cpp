// The web build's pictures made from their masters: decoded by stb_image and
// shrunk by platform/AreaShrink, without SDL and Qt. Built only for the web.

#include "platform/PictureScale.h"

#include "platform/AreaShrink.h"

#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <climits>
#include <memory>

namespace corvane {
namespace {

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

// The key becomes transparent; every other pixel is opaque, so
// premultiplying changes nothing.
void KeyToTransparent(unsigned char* rgba, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        if (rgba[0] == 255 && rgba[1] == 0 && rgba[2] == 255)
            rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        else
            rgba[3] = 255;
    }
}

} // namespace

std::optional<Surface> SurfaceFromMaster(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                         double scale)
{
    std::string why;
    return SurfaceFromMaster(compressed, shape, scale, why);
}

std::optional<Surface> SurfaceFromMaster(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                         double scale, std::string& why)
{
    const std::optional<MasterSizes> sizes = MasterSizesFor(compressed, shape, scale, why);
    if (!sizes)
        return std::nullopt;
    if (auto refused = RefusedPicture(compressed, shape.Type, sizes->Master)) {
        why = *refused;
        return std::nullopt;
    }
    if (compressed.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "the picture file is too large";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, StbFree> decoded(
        stbi_load_from_memory(compressed.data(), static_cast<int>(compressed.size()), &w, &h, &channels, 4));
    if (!decoded) {
        why = stbi_failure_reason();
        return std::nullopt;
    }
    // A decoder may find other sizes further on than the header said.
    if (w != sizes->Master.Width || h != sizes->Master.Height) {
        why = "the picture's data is not the size its header gives";
        return std::nullopt;
    }
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (shape.Keyed)
        KeyToTransparent(decoded.get(), pixels);
    const std::vector<std::uint8_t> shrunk =
        ShrinkByArea({decoded.get(), pixels * 4}, w, h, sizes->Width, sizes->Height);
    decoded.reset(); // the large picture goes before the surface is made
    const bool dithered = shape.Dithered;
    Surface out = Rgb565WithEdge(sizes->Width, sizes->Height, [&](int y, std::uint16_t* to) {
        const std::uint8_t* p = shrunk.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sizes->Width) * 4;
        for (int x = 0; x < sizes->Width; ++x, p += 4)
            to[x] = shape.Keyed ? KeyedMasterPixel(p[0], p[1], p[2], p[3], dithered, x, y)
                                : PlainMasterPixel(p[0], p[1], p[2], dithered, x, y);
    });
    out.BaseWidth = shape.BaseWidth;
    out.BaseHeight = shape.BaseHeight;
    return out;
}

} // namespace corvane
