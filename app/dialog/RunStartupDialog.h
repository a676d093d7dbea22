#pragma once
// Entry to the options dialog for a program that has no Qt application yet.

#include "app/dialog/StartOptions.h"

namespace corvane {

// Creates a QApplication, shows frmStartup modally with the choices kept
// from the last start and destroys the application again before returning,
// so that another toolkit can open the display afterwards. True when the
// start button was pressed: then `out` holds the choices, which are kept for
// the next start. False after "Exit", Escape or closing, with `out` untouched
// and no choice kept.
bool RunStartupDialog(int& argc, char** argv, StartOptions& out);

} // namespace corvane
