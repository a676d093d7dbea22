#pragma once
// Which display system the dialog and the game share. Qt runs the dialog on
// the first of its candidates that works (Wayland when a compositor is named,
// then X11), and the game's SDL video follows the one Qt ran on. Qt aborts
// when no candidate works, so the program judges them first and ends with
// one line when there is no display to use.

#include <string>
#include <string_view>

namespace corvane {

// What is known before Qt starts.
struct DisplayFacts {
    // Qt's platform list as -platform or QT_QPA_PLATFORM names it ("xcb",
    // "wayland;xcb", ...), and which of the two named it; empty: Qt chooses.
    std::string QtPlatform;
    std::string QtPlatformFrom;
    // The X display Qt would open (-display, else DISPLAY); empty: none.
    std::string XDisplay;
    bool XAnswers = false;
    // The Wayland display Qt would try (WAYLAND_DISPLAY, or wayland-0 in a
    // Wayland session); empty: Qt does not try Wayland by itself.
    std::string WaylandDisplay;
    bool WaylandAnswers = false;
    bool QtHasWayland = false;  // Qt's Wayland platform plugin is installed
    bool SdlHasWayland = false; // SDL was built with its Wayland video driver
};

struct DisplayVerdict {
    // Why there is no display to use, for "no display: ..."; empty when
    // there is one.
    std::string NoDisplay;
    // The list to give Qt as QT_QPA_PLATFORM when Qt chooses by itself: its
    // own candidates less those that cannot work (and less Wayland when SDL
    // cannot follow there); empty when the user named the platform.
    std::string QtPlatform;
};

DisplayVerdict JudgeDisplays(const DisplayFacts& facts);

// The SDL video drivers to try after a dialog on Qt's platform: "x11" after
// xcb, "wayland,x11" after Wayland; null after any other (SDL chooses).
const char* SdlDriversFor(std::string_view qtPlatform);

// Asks SDL, at normal priority, for the drivers that follow Qt's platform:
// an SDL_VIDEODRIVER the user set still wins.
void FollowDialogDisplaySystem(std::string_view qtPlatform);

// An X server accepts a connection to the display name.
bool XDisplayAnswers(const std::string& name);
// A compositor listens on the Wayland display's socket: the name itself when
// it is a path, else the name inside runtimeDir (null: none to look in).
bool WaylandDisplayAnswers(const std::string& name, const char* runtimeDir);
// SDL's list of video drivers holds "wayland".
bool SdlHasWaylandDriver();

} // namespace corvane
