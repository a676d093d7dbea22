#include "platform/WindowManagerCheck.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <optional>

namespace corvane {
namespace {

int IgnoreError(::Display*, XErrorEvent*) { return 0; }

// The window a _NET_SUPPORTING_WM_CHECK property of w names.
std::optional<::Window> SupportingWindow(::Display* display, ::Window w, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) !=
        Success)
        return std::nullopt;
    std::optional<::Window> named;
    if (type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
        named = *reinterpret_cast<const ::Window*>(data); // format 32 arrives as longs
    if (data != nullptr)
        XFree(data);
    return named;
}

} // namespace

bool DesktopHasWindowManager()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
        return true;
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return true;
    bool found = false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        // The standard test: the window the root names names itself, so a
        // property left behind by a window manager that has ended does not
        // count. That window may be gone: its error is expected, not fatal.
        XSync(display, False);
        auto* previous = XSetErrorHandler(&IgnoreError);
        if (const std::optional<::Window> named = SupportingWindow(display, DefaultRootWindow(display), check)) {
            const std::optional<::Window> self = SupportingWindow(display, *named, check);
            found = self && *self == *named;
        }
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    XCloseDisplay(display);
    return found;
}

} // namespace corvane
