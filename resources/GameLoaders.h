#pragma once
// Loads the unpacked resource tree into memory: the ten sounds, then every
// picture and font. Names are matched without regard to letter case.

#include "game/GameData.h"
#include "platform/ErrorReport.h"
#include "platform/SurfaceLoad.h"
#include "render/Graphics.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace corvane {

class SdlSound;

// The ten WAV files into their buffers; a sound that cannot be read stays
// silent, with a line naming the file on warnings. Does nothing while sound is
// off.
void LoadSounds(SdlSound& sound, const std::filesystem::path& appPath, std::ostream& warnings = std::cerr);

// Background, card back, card faces (building the card table first), score
// page, rules, pointer and the fonts, each keyed as the table expects. The
// first picture that cannot be loaded ends the load with its report. Pictures
// already in the store are taken from there, so a reload after a display loss
// needs no files.
std::optional<ErrorReport> LoadGraphics(GameData& g, Graphics& gfx, PictureStore& store,
                                        const std::filesystem::path& appPath);

// Releases the pictures and fonts in the order the game's end releases them.
void ReleaseGraphics(Graphics& gfx);

} // namespace corvane
