/*
 * Chooses a display system on which both the Qt dialogs and the SDL game can run, or explains why
 * there is none. The probes at the end find out which displays answer and which SDL drivers exist;
 * JudgeDisplays itself only reads such facts from DisplayFacts and touches no display.
 * FollowDialogDisplaySystem afterwards points SDL at the system the dialog used.
 */
#include "platform/DisplaySystem.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace corvane {
namespace {

enum class System : std::uint8_t { X11, Wayland, Other };

// Qt reads a platform as "name:arguments".
System SystemOf(std::string_view platform)
{
    const std::string_view name = platform.substr(0, platform.find(':'));
    if (name == "xcb")
        return System::X11;
    if (name.starts_with("wayland"))
        return System::Wayland;
    return System::Other;
}

// Empty parts are skipped, so ";xcb;;wayland" gives xcb and wayland.
std::vector<std::string> Split(std::string_view list)
{
    std::vector<std::string> parts;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        if (end != 0)
            parts.emplace_back(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return parts;
}

// Qt's own order when nothing names the platform: Wayland when a
// compositor is named, X11 always.
std::vector<std::string> QtCandidates(const DisplayFacts& f)
{
    if (!f.QtPlatform.empty())
        return Split(f.QtPlatform);
    if (!f.WaylandDisplay.empty())
        return {"wayland", "xcb"};
    return {"xcb"};
}

// Wayland needs both a compositor that answers and Qt's plugin for it; X11 needs only the server.
bool Usable(const DisplayFacts& f, System system)
{
    switch (system) {
    case System::X11:
        return f.XAnswers;
    case System::Wayland:
        return f.WaylandAnswers && f.QtHasWayland;
    case System::Other:
        break;
    }
    return true; // offscreen, vnc, ...: nothing to ask
}

std::string XWhy(const DisplayFacts& f)
{
    if (f.XDisplay.empty())
        return "DISPLAY is not set";
    return "the X display \"" + f.XDisplay + "\" does not answer";
}

std::string WaylandWhy(const DisplayFacts& f)
{
    if (f.WaylandDisplay.empty())
        return "WAYLAND_DISPLAY is not set";
    if (!f.WaylandAnswers)
        return "the Wayland display \"" + f.WaylandDisplay + "\" does not answer";
    return "the Wayland display \"" + f.WaylandDisplay + "\" needs Qt's Wayland plugin (package qt6-wayland)";
}

// Only X11 and Wayland get here, because Usable accepts every other platform.
std::string Why(const DisplayFacts& f, System system)
{
    return system == System::X11 ? XWhy(f) : WaylandWhy(f);
}

} // namespace

DisplayVerdict JudgeDisplays(const DisplayFacts& f)
{
    DisplayVerdict verdict;
    // This comes before the look at QtPlatform, so a named platform does not alter the outcome
    // when both variables are empty.
    if (f.XDisplay.empty() && f.WaylandDisplay.empty()) {
        verdict.NoDisplay = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return verdict;
    }
    if (!f.XAnswers && !f.WaylandAnswers) {
        verdict.NoDisplay = XWhy(f) + ", and " + WaylandWhy(f);
        return verdict;
    }

    std::vector<std::string> usable;
    std::string why;
    bool whyX = false;
    bool whyWayland = false;
    for (const std::string& candidate : QtCandidates(f)) {
        const System system = SystemOf(candidate);
        if (Usable(f, system)) {
            usable.push_back(candidate);
            continue;
        }
        // Each system's reason once, in the order Qt would have tried them.
        bool& said = system == System::X11 ? whyX : whyWayland;
        if (!said)
            why += (why.empty() ? "" : ", and ") + Why(f, system);
        said = true;
    }
    if (usable.empty()) {
        verdict.NoDisplay = f.QtPlatform.empty()
                                ? why
                                : "Qt's platform \"" + f.QtPlatform + "\" (" + f.QtPlatformFrom + ") cannot be used: " + why;
        return verdict;
    }
    // QtPlatform is left unfilled in the verdict, and the SDL rule below is not applied to a named
    // platform.
    if (!f.QtPlatform.empty())
        return verdict; // the user's choice stands

    // The game cannot follow a dialog onto Wayland without SDL's driver:
    // both then run on X11.
    if (!f.SdlHasWayland && f.XAnswers)
        std::erase_if(usable, [](const std::string& c) { return SystemOf(c) == System::Wayland; });
    // With both systems usable and SDL's Wayland driver present this gives "wayland;xcb"; without
    // that driver, "xcb".
    for (const std::string& candidate : usable)
        verdict.QtPlatform += (verdict.QtPlatform.empty() ? "" : ";") + candidate;
    return verdict;
}

const char* SdlDriversFor(std::string_view qtPlatform)
{
    switch (SystemOf(qtPlatform)) {
    case System::X11:
        return "x11";
    case System::Wayland:
        // SDL tries the drivers in this order, so X11 is the fallback when Wayland fails to start.
        return "wayland,x11";
    case System::Other:
        break;
    }
    return nullptr;
}

void FollowDialogDisplaySystem(std::string_view qtPlatform)
{
    // SDL reads the hint when its video part starts, so this has to run before that. For other
    // platforms no hint is set and SDL chooses by itself.
    if (const char* drivers = SdlDriversFor(qtPlatform))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_NORMAL);
}

bool XDisplayAnswers(const std::string& name)
{
    ::Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

bool WaylandDisplayAnswers(const std::string& name, const char* runtimeDir)
{
    std::string path = name;
    // A relative name is looked up in the runtime directory: "wayland-0" with "/run/user/1000"
    // becomes "/run/user/1000/wayland-0". Without that directory it cannot be resolved and counts
    // as no answer.
    if (!name.starts_with('/')) {
        if (runtimeDir == nullptr || *runtimeDir == '\0')
            return false;
        path = std::string(runtimeDir) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, which leaves room for the ending zero that the
    // cleared address supplies.
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A successful connect is the whole test; nothing is sent, and the socket is closed either
    // way.
    const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return answered;
}

bool SdlHasWaylandDriver()
{
    // SDL lists the drivers it was built with, so a match does not mean that a compositor is
    // running.
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (const char* name = SDL_GetVideoDriver(i); name != nullptr && std::strcmp(name, "wayland") == 0)
            return true;
    return false;
}

} // namespace corvane
