#pragma once
// What every way of making a picture from its master shares: the sizes a
// master may have, and how its shrunk pixels become RGB565. A keyed master
// is shrunk with its key as transparency (premultiplied), and each pixel
// then becomes either the key (less than half covered) or its own colour,
// never a blend with the key.

#include "platform/PictureType.h"
#include "platform/Surface.h"
#include "platform/SurfaceOps.h"

#include <algorithm>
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

// The size to make for scale and the size the master's header must give
// (two or four times the base); nothing with why when either cannot be.
struct MasterSizes {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    PictureSize Master;
};
std::optional<MasterSizes> MasterSizesFor(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                          double scale, std::string& why);

// One shrunk pixel of a keyed master, premultiplied by its coverage a.
std::uint16_t KeyedMasterPixel(int r, int g, int b, int a, bool dithered, int x, int y);
// One shrunk pixel of an opaque master.
std::uint16_t PlainMasterPixel(int r, int g, int b, bool dithered, int x, int y);

// width x height pixels from convertRow(y, row), in a surface one column and
// row larger, the last ones copies of the edge: a piece at a fractional scale
// may cover one pixel more than round(size * k), depending on where it lands.
template <typename ConvertRow>
Surface Rgb565WithEdge(int width, int height, ConvertRow convertRow)
{
    Surface out = CreateSurface(width + 1, height + 1);
    for (int y = 0; y < height; ++y) {
        std::uint16_t* to = out.Row(y);
        convertRow(y, to);
        to[width] = to[width - 1];
    }
    std::copy(out.Row(height - 1), out.Row(height - 1) + width + 1, out.Row(height));
    return out;
}

} // namespace corvane
