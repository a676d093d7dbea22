#pragma once
// The table's pictures and fonts made for a scale from the master pictures:
// every picture of the picture table, in the same places, sized
// round(size * k) and marked with its size in table coordinates. Font cells
// stay in table coordinates; the scaled blit maps them.

#include "render/Graphics.h"
#include "resources/MasterPictures.h"
#include "resources/PictureTable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace corvane {

// True when every picture of the picture table has a master.
bool HasEveryMaster(const MasterPictures& masters);

// The making shares its pictures out over as many threads as the process may
// run on (at most 8), or one fewer, leaving one to the frame loop.
enum class MakingThreads : std::uint8_t {
    All,
    LeaveOne,
};

// Which pictures to make; empty for every one.
using PictureChoice = std::function<bool(const PictureEntry&)>;

struct MasterFailure {
    std::string Master;
    std::string Why;
};

// Fills out from base (the scale-1 set LoadGraphics made: sizes, keys, fonts)
// and the masters: every picture, or those chosen, leaving the others as
// they are. Returns the first master that is missing or cannot be decoded,
// with why; out is then incomplete.
std::optional<MasterFailure> MakeGraphicsForScale(const Graphics& base, const MasterPictures& masters, double scale,
                                                  Graphics& out, const PictureChoice& choice = {},
                                                  MakingThreads threads = MakingThreads::All);

// The same from pictures made elsewhere: pictureOf gives the made picture of
// each chosen entry that has one of its own (see OwnPictureIn), in the
// order of PictureEntries; keys and fonts come from base. Returns the master
// of the first entry it gives none for.
std::optional<std::string> SetFromPictures(const Graphics& base, const PictureChoice& choice,
                                           const std::function<std::optional<Surface>(const PictureEntry&)>& pictureOf,
                                           Graphics& out);

// The picture an entry is made from: its surface, or the glyph picture of a
// font that has one of its own; null for a sheet font.
const Surface* OwnPictureIn(const Graphics& gfx, const PictureEntry& entry);

// The choices of a group, and of the faces of some cards.
PictureChoice GroupOf(PictureGroup group);
PictureChoice FacesOf(std::span<const std::int16_t> cards);

} // namespace corvane
