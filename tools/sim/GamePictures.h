#pragma once
// The game's own pictures and fonts for the simulator's frames, read from the
// archive the way the game start reads them.

#include "render/Graphics.h"
#include "resources/MasterPictures.h"

#include <filesystem>
#include <optional>
#include <string>

namespace corvane::sim {

// The archive beside the running program.
std::filesystem::path DefaultPakPath();

// Unpacks the archive into a fresh temporary folder, loads every picture and
// font as the game start does and deletes the folder again, whatever
// happened. At a scale other than 1 the pictures are then made for it from the
// archive's masters, as the game does for its screen. keepMasters, when given,
// receives the masters. Returns what went wrong, if anything.
std::optional<std::string> LoadGamePictures(const std::filesystem::path& pak, Graphics& gfx, double scale = 1.0,
                                            MasterPictures* keepMasters = nullptr);

} // namespace corvane::sim
