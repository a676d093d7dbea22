#pragma once
// The table's pictures and fonts made for a scale from the master pictures:
// every picture of the picture table, in the same places, sized
// round(size * k) and marked with its size in table coordinates. Font cells
// stay in table coordinates; the scaled blit maps them.

#include "render/Graphics.h"
#include "resources/MasterPictures.h"

#include <optional>
#include <string>

namespace corvane {

// True when every picture of the picture table has a master.
bool HasEveryMaster(const MasterPictures& masters);

struct MasterFailure {
    std::string Master;
    std::string Why;
};

// Fills out from base (the scale-1 set LoadGraphics made: sizes, keys, fonts)
// and the masters. Returns the first master that is missing or cannot be
// decoded, with why; out is then incomplete.
std::optional<MasterFailure> MakeGraphicsForScale(const Graphics& base, const MasterPictures& masters, double scale,
                                                  Graphics& out);

} // namespace corvane
