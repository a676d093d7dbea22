/*
 * Finds the on-disk spelling of a relative path one component at a time, going down from base. An
 * exact name costs a single status check; a folder is listed only when that check fails.
 */
#include "resources/NoCasePath.h"

#include "io/FolderIo.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

namespace corvane {

namespace fs = std::filesystem;

namespace {

// The link itself is examined, not its target, so a dangling link counts as existing.
bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> MatchInFolder(const fs::path& folder, std::string_view name)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    std::optional<std::string> best;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        // Folder order is unspecified, so the smallest name is taken to give the same answer each
        // time: of "Sounds" and "SOUNDS" it is "SOUNDS", as 'O' sorts before 'o'. An unreadable
        // folder gives no match.
        if (EqualsNoCase(candidate, name) && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

} // namespace

fs::path ResolveNoCase(const fs::path& base, std::string_view relative)
{
    fs::path result = base;
    while (!relative.empty()) {
        const auto cut = relative.find_first_of("/\\");
        const std::string_view component = relative.substr(0, cut);
        relative = cut == std::string_view::npos ? std::string_view() : relative.substr(cut + 1);
        // Leading, doubled and trailing separators give empty components, which are dropped.
        if (component.empty())
            continue;
        fs::path exact = result / component;
        if (Exists(exact)) {
            result = std::move(exact);
            continue;
        }
        const auto match = MatchInFolder(result, component);
        result /= match ? fs::path(*match) : fs::path(component);
    }
    return result;
}

} // namespace corvane
