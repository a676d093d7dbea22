#include "app/UnpackFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace corvane {
namespace fs = std::filesystem;
namespace {

// A folder only we may enter: a real folder (not a link), ours, mode 0700.
bool IsPrivateFolder(const fs::path& folder)
{
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0077) == 0;
}

std::optional<fs::path> RuntimeFolder(const UnpackFolderSystem& system, std::string& why)
{
    const std::optional<std::string> runtime = system.Environment("XDG_RUNTIME_DIR");
    if (!runtime || runtime->empty() || !fs::path(*runtime).is_absolute())
        return std::nullopt;
    const fs::path folder = fs::path(*runtime) / "corvane";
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

std::optional<fs::path> NewTempFolder(const UnpackFolderSystem& system, std::string& why)
{
    std::string pattern = (system.TempFolder / "corvane-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        why = pattern + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return fs::path(name.data());
}

} // namespace

UnpackFolderSystem RealUnpackFolderSystem()
{
    UnpackFolderSystem system;
    system.Writable = [](const fs::path& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; };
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

UnpackFolder ChooseUnpackFolder(const fs::path& appPath, const UnpackFolderSystem& system, std::string& why)
{
    if (system.Writable(appPath))
        return {appPath, false};
    if (auto folder = RuntimeFolder(system, why))
        return {*folder, false};
    if (auto folder = NewTempFolder(system, why))
        return {*folder, true};
    return {};
}

void ReleaseUnpackFolder(const UnpackFolder& folder)
{
    if (!folder.MadeForThisRun)
        return;
    std::error_code ec;
    fs::remove(folder.Path, ec); // only succeeds when empty
}

} // namespace corvane
