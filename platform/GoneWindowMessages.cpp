/*
 * Puts one filtering X error handler in place for the whole process while at least one object
 * holds it: the first Hold installs it, the last Release takes it out.
 */
#include "platform/GoneWindowMessages.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace corvane {
namespace {

// Xlib has one error handler for the whole process.
int holders = 0;
XErrorHandler previous = nullptr;

int PassOverGoneWindow(::Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return previous != nullptr ? previous(display, error) : 0;
}

} // namespace

void GoneWindowMessages::Hold()
{
    if (held_)
        return;
    held_ = true;
    if (holders++ > 0)
        return;
    const XErrorHandler replaced = XSetErrorHandler(&PassOverGoneWindow);
    // Our handler may still be installed from an earlier hold; saving it as previous would make it
    // call itself without end.
    if (replaced != &PassOverGoneWindow)
        previous = replaced;
}

void GoneWindowMessages::Release()
{
    if (!held_)
        return;
    held_ = false;
    if (--holders > 0)
        return;
    // A handler set after ours stays.
    const XErrorHandler current = XSetErrorHandler(previous);
    if (current != &PassOverGoneWindow)
        XSetErrorHandler(current);
}

} // namespace corvane
