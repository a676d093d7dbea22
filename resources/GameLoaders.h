#pragma once
// Loads the unpacked resource tree into memory: the ten sounds, then every
// picture and font. Names are matched without regard to letter case.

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

// Every picture and font of the picture table, as the table says, in its
// order; the first that cannot be loaded ends the load with its report.
// Pictures already in the store are taken from there, so a reload after a
// display loss needs no files.
std::optional<ErrorReport> LoadGraphics(Graphics& gfx, PictureStore& store, const std::filesystem::path& appPath);

// Lets go of every picture and font, the ones the game makes too.
void ReleaseGraphics(Graphics& gfx);

} // namespace corvane
