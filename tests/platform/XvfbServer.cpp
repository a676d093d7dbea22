/*
 * Starts and stops a private Xvfb and runs helper programs for the display tests. The constructor
 * tries random display numbers until a server answers, then sets the environment variables that
 * SDL reads, so it must run before SDL opens its video. Start forks by itself because the child
 * has to set its death signal before the exec; the other programs go through posix_spawnp.
 */
#include "XvfbServer.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

extern char** environ;

namespace corvane::xvfbtest {

namespace {

// The pointers lead into the strings of args, so args must outlive the result and stay unchanged.
// The null at the end tells exec where the list stops.
std::vector<char*> Argv(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

pid_t SpawnWith(const std::vector<std::string>& args, int stdoutFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    auto argv = Argv(args);
    // A failure comes back as the return value, and pid may then hold anything, so it is set to -1
    // again.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

namespace {

// A display number drawn from a wide range, not the lowest free one that
// Xvfb would choose: a test that loses its server may leave a client that
// opens that number again, and it must not find another test's server there.
int RandomDisplayNumber()
{
    static std::mt19937 draw{std::random_device{}()};
    return std::uniform_int_distribution<int>{10000, 29999}(draw);
}

bool NumberInUse(int n)
{
    const std::string s = std::to_string(n);
    return access(("/tmp/.X" + s + "-lock").c_str(), F_OK) == 0 ||
           access(("/tmp/.X11-unix/X" + s).c_str(), F_OK) == 0;
}

} // namespace

XvfbServer::XvfbServer(int width, int height)
{
    // A new number is drawn when one is in use, and also when Start fails, for instance because
    // another server took the number after the check.
    for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt) {
        const int n = RandomDisplayNumber();
        if (!NumberInUse(n))
            Start(n, width, height);
    }
    if (display_.empty())
        return;
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

void XvfbServer::Start(int number, int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::vector<std::string> args = {"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(fds[1]),
                                           "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    // Built before the fork, since the child of a process with threads should not allocate memory
    // before its exec.
    auto argv = Argv(args);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The server ends with the test, also when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the test died before prctl took effect, no signal would come any more; a changed
        // parent id shows that.
        if (getppid() != parent)
            _exit(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(fds[0]);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // While this end stayed open, the read below would not see the end of the pipe when the server
    // exits without a number.
    close(fds[1]);
    // The number comes once the server listens; a taken number ends it.
    std::string number_read;
    pollfd p{fds[0], POLLIN, 0};
    // Waits up to 10 seconds for each byte. An answer of "12345" and a newline makes the display
    // ":12345"; a timeout or an early end of the pipe leaves the text empty, which counts as a
    // failed start.
    while (pid_ > 0 && poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number_read.push_back(c);
    }
    close(fds[0]);
    if (!number_read.empty()) {
        display_ = ":" + number_read;
        return;
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

XvfbServer::~XvfbServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

CommandResult RunCommand(const std::vector<std::string>& argv)
{
    CommandResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = SpawnWith(argv, fds[1]);
    close(fds[1]);
    if (pid > 0) {
        char buffer[256];
        ssize_t n = 0;
        // The output is read to its end before the wait: a program that writes more than the pipe
        // holds would otherwise block, and the wait would never return.
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
            result.Output.append(buffer, static_cast<std::size_t>(n));
        result.Status = Wait(pid);
    }
    close(fds[0]);
    return result;
}

pid_t Spawn(const std::vector<std::string>& argv) { return SpawnWith(argv, -1); }

int Wait(pid_t pid)
{
    int status = 0;
    // A program ended by a signal has no exit status and gives -1 too.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool Have(const std::string& program)
{
    // "command" is built into the shell, so it needs sh to run it.
    return RunCommand({"sh", "-c", "command -v " + program}).Status == 0;
}

void KeepDisplayLibrariesLoaded()
{
    static const char* const libraries[] = {
        "libX11.so.6",    "libX11-xcb.so.1",   "libxcb.so.1",      "libXext.so.6",     "libXi.so.6",
        "libXrandr.so.2", "libXcursor.so.1",   "libXfixes.so.3",   "libXss.so.1",      "libxkbcommon.so.0",
        "libGL.so.1",     "libGLX_mesa.so.0",  "libEGL.so.1",      "libEGL_mesa.so.0", "libdbus-1.so.3",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    };
    for (const char* library : libraries)
        dlopen(library, RTLD_NOW | RTLD_NODELETE); // a missing one is no matter
}

} // namespace corvane::xvfbtest
