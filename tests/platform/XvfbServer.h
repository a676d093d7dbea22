#pragma once
// A private X server for the tests that need a real window: Xvfb on a free
// display number drawn at random (it tells us through -displayfd when it
// listens), stopped again by its pid when the test suite ends.

#include <sys/types.h>

#include <string>
#include <vector>

namespace corvane::xvfbtest {

class XvfbServer {
public:
    // Starts Xvfb with one screen of width x height x 24 and points DISPLAY
    // at it. Running() is false when it did not come up.
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& DisplayName() const { return display_; }

private:
    void Start(int number, int width, int height);

    pid_t pid_ = -1;
    std::string display_;
};

struct CommandResult {
    int Status = -1; // exit status, -1 when it could not run
    std::string Output;
};

// Runs a program (searched on PATH) and waits for it; stdout is collected.
CommandResult RunCommand(const std::vector<std::string>& argv);

// Starts a program without waiting; Wait() collects it.
pid_t Spawn(const std::vector<std::string>& argv);
int Wait(pid_t pid);

// Whether a program is on PATH.
bool Have(const std::string& program);

// SDL and Mesa load the X11 and GL libraries at run time and unload them
// again, and LeakSanitizer cannot name a library that is gone, so its
// suppressions could not match what those libraries keep until exit. Loading
// them once more, never to be unloaded, keeps their names in the reports.
void KeepDisplayLibrariesLoaded();

} // namespace corvane::xvfbtest
