#pragma once
// The table's pictures and fonts made for a scale from the master pictures:
// every surface LoadGraphics fills, in the same places, sized round(size * k)
// and marked with its size in table coordinates. Font cells stay in table
// coordinates; the scaled blit maps them.

#include "game/GameData.h"
#include "render/Graphics.h"
#include "resources/MasterPictures.h"

#include <optional>
#include <string>

namespace corvane {

// True when every picture LoadGraphics loads has a master.
bool HasEveryMaster(const GameData& g, const MasterPictures& masters);

// Fills out from base (the scale-1 set LoadGraphics made: sizes, keys, fonts)
// and the masters. Returns the name of the first master that is missing or
// cannot be decoded; out is then incomplete.
std::optional<std::string> MakeGraphicsForScale(const GameData& g, const Graphics& base,
                                                const MasterPictures& masters, double scale, Graphics& out);

} // namespace corvane
