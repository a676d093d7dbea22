#pragma once
// A picture of 8-bit RGBA pixels shrunk by area averaging, without Qt: each
// pixel of the result is the mean of the source area it covers, the source
// pixels on its edges weighed by the share of them it covers. Colours should
// be premultiplied by their coverage, so that transparent pixels add none.

#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

// rgba: fromWidth x fromHeight pixels, four bytes each, rows packed. The
// result is width x height pixels the same way; a size of zero gives none.
std::vector<std::uint8_t> ShrinkByArea(std::span<const std::uint8_t> rgba, int fromWidth, int fromHeight, int width,
                                       int height);

} // namespace corvane
