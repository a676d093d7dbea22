#include "resources/Cleanup.h"

#include "resources/NoCasePath.h"
#include "resources/ResLayout.h"

#include <algorithm>
#include <system_error>

namespace corvane {

namespace fs = std::filesystem;

namespace {

fs::file_type TypeOf(const fs::path& p)
{
    std::error_code ec;
    return fs::symlink_status(p, ec).type();
}

bool IsResSubfolder(const fs::path& name)
{
    return std::any_of(ResSubfolders.begin(), ResSubfolders.end(),
                       [&](std::string_view f) { return EqualsNoCase(name.string(), f); });
}

std::vector<fs::path> Children(const fs::path& folder)
{
    std::vector<fs::path> children;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        children.push_back(it->path());
    return children;
}

// remove() on a link unlinks the link itself.
void RemoveOne(const fs::path& p, CleanupResult& result)
{
    std::error_code ec;
    fs::remove(p, ec);
    if (ec)
        result.Left.push_back(p.string() + ": " + ec.message());
}

void LeaveInPlace(const fs::path& p, CleanupResult& result)
{
    result.Left.push_back(p.string() + ": not a file the unpacker writes; left in place");
}

void ClearSubfolder(const fs::path& folder, CleanupResult& result)
{
    for (const fs::path& child : Children(folder)) {
        const fs::file_type type = TypeOf(child);
        if (type == fs::file_type::regular || type == fs::file_type::symlink)
            RemoveOne(child, result);
        else
            LeaveInPlace(child, result);
    }
    RemoveOne(folder, result);
}

void ClearRes(const fs::path& res, CleanupResult& result)
{
    for (const fs::path& child : Children(res)) {
        const fs::file_type type = TypeOf(child);
        if (type == fs::file_type::symlink)
            RemoveOne(child, result);
        else if (type == fs::file_type::directory && IsResSubfolder(child.filename()))
            ClearSubfolder(child, result);
        else
            LeaveInPlace(child, result);
    }
    RemoveOne(res, result);
}

} // namespace

bool MarkerPresent(const fs::path& appPath)
{
    return TypeOf(ResolveNoCase(appPath, MarkerFile)) != fs::file_type::not_found;
}

CleanupResult DeleteUnpackedResources(const fs::path& appPath, bool forceCleanup)
{
    CleanupResult result;
    if (!MarkerPresent(appPath) && !forceCleanup)
        return result;
    result.Ran = true;
    const fs::path res = ResolveNoCase(appPath, ResFolder);
    switch (TypeOf(res)) {
    case fs::file_type::not_found:
        break;
    case fs::file_type::symlink:
        RemoveOne(res, result);
        break;
    case fs::file_type::directory:
        ClearRes(res, result);
        break;
    default:
        LeaveInPlace(res, result);
        break;
    }
    return result;
}

} // namespace corvane
