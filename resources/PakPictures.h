#pragma once
// The game's pictures and fonts straight from the archive, for a build with
// no program folder to unpack into (the web page): the entries are written
// as plain files into a fresh folder of an in-memory file system and loaded
// from there as the unpacked tree is.

#include "render/Graphics.h"
#include "resources/MasterPictures.h"

#include <filesystem>
#include <optional>
#include <string>

namespace corvane {

// tree: an empty folder. The large pictures are left in the archive when
// withMasters is false. Nothing on failure, else why.
std::optional<std::string> LoadPicturesFromPak(const std::filesystem::path& pak, const std::filesystem::path& tree,
                                               Graphics& gfx, bool withMasters = false);

// The large pictures of an archive (its "res/Master" entries) kept in
// masters, read straight from it. Nothing on failure, else why.
std::optional<std::string> LoadMastersFromPak(const std::filesystem::path& pak, MasterPictures& masters);

} // namespace corvane
