#pragma once
// Whether a window manager runs on the desktop SDL shows its windows on.
// Without one nobody answers a request for the full-screen state, and SDL
// waits a tenth of a second for the answer; a borderless window over the
// desktop is the same picture.

namespace corvane {

// True also where it cannot be told (another video driver, no connection):
// the full-screen request is then made as usual.
bool DesktopHasWindowManager();

} // namespace corvane
