#pragma once
// Requests to end the program that come from outside the game: SIGTERM,
// SIGINT and SIGHUP, and the X server going away.
//
// While armed (from the game start until it ends), a signal's handler only
// notes the signal and writes a byte to a pipe, as much as a handler may
// safely do; a thread of its own reads the pipe and wakes the game loop from
// its sleep with SDL's quit event. The start and the loop then end on the
// main thread, with the tree deleted, and the program ends by the signal.
// Unarmed, a signal ends the program as it would without a handler; one the
// program was started with ignored stays ignored.
//
// A lost X connection cannot be returned from (Xlib ends the program when
// its handler returns): the handler itself runs the clean-up the start gave,
// says so on stderr and ends with status 1.

#include <functional>

namespace corvane {

class StopRequests {
public:
    // Installs the handlers (once per process) and arms them; lostDisplay
    // runs when the X connection breaks, on the thread that saw it.
    static void Arm(std::function<void()> lostDisplay);
    static void Disarm();

    // The signal that asked for the end; 0 while none did.
    static int Signal();
    // A signal came, or the display was lost.
    static bool Requested();

    // Whether the watcher may wake the loop with SDL's quit event: true once
    // SDL's events run, false before they stop.
    static void WakeLoop(bool enabled);

    // Ends the program by the signal that asked for it (the shell sees 128
    // plus its number); returns when none did.
    static void EndBySignal();

    // The exit status for the signal that asked for the end: 128 + its number.
    static int StatusForSignal();
};

// Arms the requests for a scope.
class StopRequestsArmed {
public:
    explicit StopRequestsArmed(std::function<void()> lostDisplay) { StopRequests::Arm(std::move(lostDisplay)); }
    ~StopRequestsArmed() { StopRequests::Disarm(); }
    StopRequestsArmed(const StopRequestsArmed&) = delete;
    StopRequestsArmed& operator=(const StopRequestsArmed&) = delete;
};

} // namespace corvane
