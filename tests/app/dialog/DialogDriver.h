#pragma once
// Drives the dialog that RunStartupDialog shows: every program argument after
// the first names a control to click, in order, or is "close" to close the
// window. Registered once, before any QApplication exists.

namespace corvane {

void DriveDialogFromArguments();

} // namespace corvane
