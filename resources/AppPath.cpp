#include "resources/AppPath.h"

#include <system_error>

namespace corvane {

std::filesystem::path AppPath()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return {};
    // Joining an empty name leaves the trailing separator.
    return exe.parent_path() / "";
}

} // namespace corvane
