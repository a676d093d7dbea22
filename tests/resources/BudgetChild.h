#pragma once
// Runs a piece of work in a forked child whose address space is held to a
// little more than it started with (as ulimit -v would), so that a regression
// shows as a failed allocation rather than a swapping machine. What the
// child's work returns comes back as text, with its peak memory and time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressSpaceLimited = false; // the sanitizer reserves terabytes of shadow memory
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressSpaceLimited = false;
#else
inline constexpr bool AddressSpaceLimited = true;
#endif
#else
inline constexpr bool AddressSpaceLimited = true;
#endif

inline std::int64_t StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::stoll(line.substr(std::string_view(field).size()));
    return 0;
}

struct ChildRun {
    bool Exited = false; // and not killed by a signal
    int Signal = 0;
    std::string Text;   // what the work returned
    std::string Stderr; // what the child printed there
    std::int64_t MaxRssKb = 0;
    std::int64_t Milliseconds = 0;
};

// scratch: a folder for the child's two files, removed before returning.
inline ChildRun RunInBudget(const std::filesystem::path& scratch, std::int64_t headroomBytes,
                            const std::function<std::string()>& work)
{
    const std::filesystem::path textFile = scratch / "child-text";
    const std::filesystem::path errFile = scratch / "child-stderr";
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return run;
    }
    if (child == 0) {
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        if (AddressSpaceLimited) {
            const auto limit = static_cast<rlim_t>(StatusKb("VmSize:") * 1024 + headroomBytes);
            const rlimit rl{limit, limit};
            ::setrlimit(RLIMIT_AS, &rl);
        }
        const std::string text = work();
        std::ofstream(textFile) << text;
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        ADD_FAILURE() << "wait failed";
    run.Milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    run.Exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.MaxRssKb = usage.ru_maxrss;
    const auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    run.Text = slurp(textFile);
    run.Stderr = slurp(errFile);
    std::error_code ec;
    std::filesystem::remove(textFile, ec);
    std::filesystem::remove(errFile, ec);
    return run;
}

} // namespace corvane::test
