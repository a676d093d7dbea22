#pragma once
// Entry to the options dialog for a program that has no Qt application yet.

#include "app/dialog/StartOptions.h"

#include <string>

namespace corvane {

// Where the dialog ran, for the game to follow: the display system and the
// screen it was on when it closed.
struct DialogScreen {
    std::string Platform; // Qt's platform name: "xcb", "wayland", ...
    bool Known = false;   // Qt named a screen
    int X = 0;            // its geometry's top-left corner on the desktop
    int Y = 0;
};

// Creates a QApplication, shows frmStartup modally with the choices kept
// from the last start and destroys the application again before returning,
// so that another toolkit can open the display afterwards. True when the
// start button was pressed: then `out` holds the choices, which are kept for
// the next start. False after "Exit", Escape or closing, with `out` untouched
// and no choice kept. `shownOn`, when given, is told where the dialog ran
// either way.
bool RunStartupDialog(int& argc, char** argv, StartOptions& out, DialogScreen* shownOn = nullptr);

} // namespace corvane
