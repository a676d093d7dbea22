#include "platform/StopRequests.h"

#include "platform/ErrorReport.h"
#include "platform/SdlDisplay.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace corvane {
namespace {

constexpr std::array<int, 3> Handled = {SIGTERM, SIGINT, SIGHUP};

// Read and written by the handlers: lock-free atomics only.
std::atomic<bool> armed{false};
std::atomic<int> noted{0}; // the first signal since the start was armed
std::atomic<bool> displayLost{false};
int wakePipe[2] = {-1, -1};

std::mutex wakeMutex; // the watcher's push against SDL's end
bool wakeEnabled = false;

std::mutex lostMutex;
std::function<void()> lostDisplayAction;
XIOErrorHandler previousIoHandler = nullptr;

void DefaultFor(int sig)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
}

void OnSignal(int sig)
{
    const int saved = errno;
    if (!armed.load()) {
        // As if there were no handler: the signal ends the program as soon
        // as this returns.
        DefaultFor(sig);
        ::raise(sig);
    } else {
        int none = 0;
        noted.compare_exchange_strong(none, sig);
        const char byte = 1;
        if (::write(wakePipe[1], &byte, 1) < 0) {
            // The pipe is full of wake-ups already.
        }
    }
    errno = saved;
}

void PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void Watch()
{
    char byte = 0;
    while (true) {
        const ssize_t n = ::read(wakePipe[0], &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        const std::lock_guard<std::mutex> lock(wakeMutex);
        if (wakeEnabled)
            PushQuit();
    }
}

int OnDisplayGone(::Display* display)
{
    if (!armed.load())
        return previousIoHandler != nullptr ? previousIoHandler(display) : 0;
    // A second thread that sees the loss waits here for the first to end the program.
    static std::mutex ending;
    ending.lock();
    displayLost = true;
    std::function<void()> action;
    {
        const std::lock_guard<std::mutex> lock(lostMutex);
        action = lostDisplayAction;
    }
    if (action)
        action();
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    const ErrorReport report
        = MakeErrorReport(DirectXHeading, static_cast<std::int32_t>(DisplayError::ConnectionLost),
                          std::string("the connection to the X server ") + (name != nullptr ? name : "")
                              + " was lost");
    std::fwrite(report.Text.data(), 1, report.Text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    ::_exit(1);
}

void Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // SDL would turn SIGINT and SIGTERM into a quit event it sends only
        // at its next look at the events, and leave SIGHUP alone.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A write to the X server's socket after the server has gone must
        // fail, so the lost-display path cleans up; by default it would end
        // the program by SIGPIPE with the tree left behind.
        ::signal(SIGPIPE, SIG_IGN);
        if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        // Only the handlers' end of the pipe may never block.
        ::fcntl(wakePipe[0], F_SETFL, 0);
        std::thread(Watch).detach();
        for (const int sig : Handled) {
            struct sigaction old {};
            ::sigaction(sig, nullptr, &old);
            if (old.sa_handler == SIG_IGN)
                continue; // started with it ignored, as under nohup
            struct sigaction action {};
            action.sa_handler = &OnSignal;
            action.sa_flags = SA_RESTART;
            sigemptyset(&action.sa_mask);
            for (const int other : Handled)
                sigaddset(&action.sa_mask, other);
            ::sigaction(sig, &action, nullptr);
        }
    });
}

} // namespace

void StopRequests::Arm(std::function<void()> lostDisplay)
{
    Install();
    {
        const std::lock_guard<std::mutex> lock(lostMutex);
        lostDisplayAction = std::move(lostDisplay);
    }
    const XIOErrorHandler replaced = XSetIOErrorHandler(&OnDisplayGone);
    if (replaced != &OnDisplayGone)
        previousIoHandler = replaced;
    noted = 0;
    displayLost = false;
    armed = true;
}

void StopRequests::Disarm()
{
    if (!armed.exchange(false))
        return;
    WakeLoop(false);
    const XIOErrorHandler current = XSetIOErrorHandler(previousIoHandler);
    if (current != &OnDisplayGone)
        XSetIOErrorHandler(current); // one set after ours stays
    const std::lock_guard<std::mutex> lock(lostMutex);
    lostDisplayAction = {};
}

int StopRequests::Signal() { return noted.load(); }

bool StopRequests::Requested() { return noted.load() != 0 || displayLost.load(); }

void StopRequests::WakeLoop(bool enabled)
{
    const std::lock_guard<std::mutex> lock(wakeMutex);
    wakeEnabled = enabled;
    if (enabled && noted.load() != 0)
        PushQuit();
}

void StopRequests::EndBySignal()
{
    const int sig = noted.load();
    if (sig == 0)
        return;
    DefaultFor(sig);
    ::raise(sig);
}

int StopRequests::StatusForSignal() { return 128 + noted.load(); }

} // namespace corvane
