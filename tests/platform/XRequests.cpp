/*
 * Makes plain Xlib requests for the display tests: it grabs the server, provokes errors about a
 * missing window and counts the errors that arrive. Xlib has one error handler for the whole
 * process, so the count and the earlier handler are globals, and only one XErrorCount should be
 * alive at a time.
 */
#include "XRequests.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace corvane::xvfbtest {

namespace {

int errorsSeen = 0;
XErrorHandler before = nullptr;

int CountError(::Display*, XErrorEvent*)
{
    ++errorsSeen;
    return 0;
}

} // namespace

bool GrabServerOnConnectionOf(SDL_Window* window)
{
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XGrabServer(info.info.x11.display);
    // XGrabServer only queues its request; XSync sends it and waits until the server has dealt
    // with it, so the grab holds on return.
    XSync(info.info.x11.display, False);
    return true;
}

void RequestOnMissingWindow(MissingWindowRequest request)
{
    ::Display* x = XOpenDisplay(nullptr);
    if (x == nullptr)
        return;
    const XID missing = XAllocID(x); // an id of ours that names nothing yet
    if (request == MissingWindowRequest::Message) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = missing;
        event.xclient.message_type = XInternAtom(x, "CORVANE_TEST", False);
        event.xclient.format = 8;
        XSendEvent(x, missing, False, NoEventMask, &event);
    } else {
        XMapWindow(x, missing);
    }
    XSync(x, False);
    XCloseDisplay(x);
}

XErrorCount::XErrorCount()
{
    errorsSeen = 0;
    before = XSetErrorHandler(&CountError);
}

XErrorCount::~XErrorCount() { XSetErrorHandler(before); }

int XErrorCount::Seen() const { return errorsSeen; }

} // namespace corvane::xvfbtest
