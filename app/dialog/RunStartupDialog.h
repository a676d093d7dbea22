#pragma once
// Entry to the options dialog for a program that has no Qt application yet.

#include "app/dialog/StartOptions.h"

namespace corvane {

// Creates a QApplication, shows frmStartup modally and destroys the
// application again before returning, so that another toolkit can open the
// display afterwards. True when the start button was pressed, and then `out`
// holds the choices; false after "Exit", Escape or closing, with `out`
// untouched and nothing written anywhere.
bool RunStartupDialog(int& argc, char** argv, StartOptions& out);

} // namespace corvane
