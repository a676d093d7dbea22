#pragma once
// The display the dialog and the game will use, checked before Qt starts:
// Qt aborts without one, and a game with a display system of its own would
// open where the dialog was not.

#include "app/CommandLine.h"
#include "app/dialog/RunStartupDialog.h"
#include "platform/DisplaySystem.h"
#include "platform/OutputChoice.h"

#include <optional>

namespace corvane {

// What the environment, the command line and the installed libraries tell.
DisplayFacts GatherDisplayFacts(const CommandLine& line);

// Judges the facts. With a display: Qt's platform list is narrowed to what
// can work (when the user named none) and true is returned. Without one:
// "corvane: no display: ..." on stderr and false.
bool PrepareDisplay(const CommandLine& line);

// After the dialog: SDL follows the display system it ran on, and the
// game's output is the screen it was on.
std::optional<DesktopPoint> FollowDialog(const DialogScreen& shown);

} // namespace corvane
