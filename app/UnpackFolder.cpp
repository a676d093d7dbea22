/*
 * Picks the folder to unpack into, and afterwards takes a private one away again.
 * ChooseUnpackFolder tries the program's folder, then the runtime folder, then the temporary one,
 * and sets RemoveWhenEmpty for the last two; ReleaseUnpackFolder acts on that flag alone. The
 * environment and the writability test come in through UnpackFolderSystem, so a caller can supply
 * other answers, while private folders are made and checked on the real file system.
 */
#include "app/UnpackFolder.h"

#include "io/FolderLock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace corvane {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::string_view, 2> InstallFolders = {"usr", "opt"};

// A folder only we may enter: a real folder (not a link), ours, mode 0700.
bool IsPrivateFolder(const fs::path& folder)
{
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0)
        return false;
    // The mask 0077 keeps the bits of group and others: 0700 leaves 0 and passes, 0750 leaves 050
    // and is refused.
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0077) == 0;
}

std::optional<fs::path> PrivateFolder(const fs::path& folder, std::string& why)
{
    // A folder that exists already is no error, since an earlier run may have left it; the check
    // below decides whether it will do.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!IsPrivateFolder(folder)) {
        why = folder.string() + " is not a private folder of this user";
        return std::nullopt;
    }
    return folder;
}

std::optional<fs::path> RuntimeFolder(const UnpackFolderSystem& system, std::string& why)
{
    const std::optional<std::string> runtime = system.Environment("XDG_RUNTIME_DIR");
    // Without a usable variable there is simply no runtime folder: why stays as it was.
    if (!runtime || runtime->empty() || !fs::path(*runtime).is_absolute())
        return std::nullopt;
    return PrivateFolder(fs::path(*runtime) / "corvane", why);
}

std::optional<fs::path> TempFolder(const UnpackFolderSystem& system, std::string& why)
{
    return PrivateFolder(system.TempFolder / ("corvane-" + std::to_string(geteuid())), why);
}

} // namespace

UnpackFolderSystem RealUnpackFolderSystem()
{
    UnpackFolderSystem system;
    system.OwnAndWritable = [](const fs::path& folder) {
        struct stat info {};
        // Root passes access() even where the owner's write bit is off, so that bit is tested by
        // itself.
        return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
            && (info.st_mode & S_IWUSR) != 0 && access(folder.c_str(), W_OK | X_OK) == 0;
    };
    system.Environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr)
            return std::nullopt;
        return std::string(value);
    };
    std::error_code ec;
    system.TempFolder = fs::temp_directory_path(ec);
    if (ec)
        system.TempFolder = "/tmp";
    return system;
}

bool InstalledLocation(const fs::path& programFolder)
{
    // Whole components are compared, by text alone: /usr/games counts, /usrlocal does not, and
    // /usr/../home/x is first reduced to /home/x. A relative path does not count as installed.
    const fs::path normal = programFolder.lexically_normal();
    auto part = normal.begin();
    if (part == normal.end() || *part != "/")
        return false;
    ++part;
    return part != normal.end()
        && std::find(InstallFolders.begin(), InstallFolders.end(), part->string()) != InstallFolders.end();
}

UnpackFolder ChooseUnpackFolder(const fs::path& appPath, const UnpackFolderSystem& system, std::string& why)
{
    if (!InstalledLocation(appPath) && system.OwnAndWritable(appPath))
        return {appPath, false};
    if (auto folder = RuntimeFolder(system, why))
        return {*folder, true};
    // A failure of the runtime folder stays in why even if this one succeeds, so callers must
    // judge by Path, not by why.
    if (auto folder = TempFolder(system, why))
        return {*folder, true};
    return {};
}

void ReleaseUnpackFolder(const UnpackFolder& folder)
{
    // A start waiting for the folder, or using it, keeps it.
    FolderLock lock;
    if (folder.RemoveWhenEmpty && FolderLock::TryTake(folder.Path.string(), lock))
        rmdir(folder.Path.c_str()); // only succeeds when empty
}

} // namespace corvane
