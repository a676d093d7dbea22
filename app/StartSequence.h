#pragma once
// From the dialog's start button to the end of the program: options into the
// game data, layout, the unpack step, then the game start.

#include "app/dialog/StartOptions.h"
#include "platform/Platform.h"
#include "platform/RunLog.h"

#include <filesystem>

namespace corvane {

// Returns the exit status. An archive with a foreign marker ends silently
// (status 0); an archive that cannot be unpacked ends with its report.
int StartGame(const std::filesystem::path& appPath, const StartOptions& options,
              DisplayKind kind = DisplayKind::Sdl, RunLog log = RunLog());

} // namespace corvane
