// libFuzzer target: arbitrary bytes as a master picture, made into a picture
// for a scale exactly as the game makes one. The first byte picks the
// picture it stands for and the scale, the rest is the file. Beyond the
// sanitizers it checks that a made picture has the size asked for and that
// a refusal says why.

#include "platform/PictureScale.h"
#include "platform/ScaledBlit.h"
#include "tests/resources/FuzzScratch.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace {

using corvane::fuzz::Check;
using corvane::MasterShape;
using corvane::PictureType;

// The kinds of the game's masters: a card, the cloth, the score sheet, a
// line, a font.
constexpr std::array<MasterShape, 5> Shapes = {{
    {102, 153, true, false, PictureType::Png},
    {800, 600, false, true, PictureType::Jpeg},
    {488, 536, true, true, PictureType::Png},
    {292, 5, true, false, PictureType::Png},
    {380, 324, true, false, PictureType::Png},
}};

constexpr std::array<double, 6> Scales = {0.5, 1.0, 1.5, 2.0, 3.0, 4.0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const MasterShape& shape = Shapes[data[0] % Shapes.size()];
    const double scale = Scales[(data[0] / Shapes.size()) % Scales.size()];
    std::string why;
    const std::optional<corvane::Surface> made =
        corvane::SurfaceFromMaster(std::span<const std::uint8_t>(data + 1, size - 1), shape, scale, why);
    if (!made)
        Check(!why.empty());
    else {
        Check(made->BaseWidth == shape.BaseWidth && made->BaseHeight == shape.BaseHeight);
        Check(made->Width == corvane::ScaledEdge(shape.BaseWidth, scale) + 1);
    }
    return 0;
}
