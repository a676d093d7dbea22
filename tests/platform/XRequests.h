#pragma once
// Plain X requests for the display tests, made apart from the tests, whose
// SDL and test headers clash with Xlib's macros.

struct SDL_Window;

namespace corvane::xvfbtest {

// Holds the X server for SDL's own connection of window: the requests of
// every other connection wait until that one ungrabs or closes. False
// without an X11 window.
bool GrabServerOnConnectionOf(SDL_Window* window);

// A request about a window that does not exist, on a connection of its own,
// answered before it returns.
enum class MissingWindowRequest { Message, Map };
void RequestOnMissingWindow(MissingWindowRequest request);

// Counts the X errors that reach the handler it sets, in place of Xlib's
// default that ends the program; the handler before it is back when it goes.
class XErrorCount {
public:
    XErrorCount();
    ~XErrorCount();
    XErrorCount(const XErrorCount&) = delete;
    XErrorCount& operator=(const XErrorCount&) = delete;

    int Seen() const;
};

} // namespace corvane::xvfbtest
