#pragma once
// From the dialog's start button to the first frame, and the end of the
// game. Each returns the program's exit status instead of ending the
// process, so the caller (and a test) decides what happens next.

#include "app/GameRun.h"
#include "app/dialog/StartOptions.h"
#include "platform/Platform.h"
#include "platform/RunLog.h"

#include <filesystem>
#include <optional>

namespace corvane {

// The game data made from the options (card tables and layout with it), the
// unpack step, then GameInit. An archive with a foreign marker ends silently
// (status 0); an archive that cannot be unpacked ends with its report. The
// game opens on the output that holds `output` (the first without one).
int StartGame(const std::filesystem::path& appPath, const StartOptions& options,
              DisplayKind kind = DisplayKind::Sdl, RunLog log = RunLog(),
              std::optional<DesktopPoint> output = std::nullopt);

// Seeds the random source, chooses the names, opens display, input and
// sound, loads sounds and pictures, sets up the first hand, deletes the
// unpacked tree and runs the loop. Options, card tables and layout are
// already in run.Game; run.TreeBase holds the unpacked tree.
int GameInit(GameRun& run);

// Releases the resources in order and ends with status 0.
int EndGame(GameRun& run);

// Ends with the report of a failed step: status 1.
int EndWithReport(GameRun& run, const ErrorReport& report);

} // namespace corvane
