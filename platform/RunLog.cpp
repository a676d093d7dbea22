#include "platform/RunLog.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace corvane {

void RunLog::Step(std::string_view what) const
{
    if (!on_)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const double ms = std::chrono::duration<double, std::milli>(now).count();
    std::fprintf(stderr, "corvane: [%.3f ms] %.*s\n", ms, static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
}

bool TakeVerboseFlag(int& argc, char** argv)
{
    bool found = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--verbose") == 0) {
            found = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    if (argv != nullptr)
        argv[argc] = nullptr;
    return found;
}

} // namespace corvane
