#pragma once
// Where the resource tree is unpacked: beside the program when its folder is
// the user's own and writable, and not where programs are installed;
// otherwise (an installed game, or one in someone else's folder) in a
// private folder of the user's.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

struct UnpackFolder {
    std::filesystem::path Path;
    // A private folder of the game's own, removed again once it is empty.
    bool RemoveWhenEmpty = false;
};

struct UnpackFolderSystem {
    // A real folder (not a link) owned by the effective user, who may write
    // into it, its owner's write permission included.
    std::function<bool(const std::filesystem::path&)> OwnAndWritable;
    std::function<std::optional<std::string>(const char*)> Environment;
    std::filesystem::path TempFolder;
};

// The real system: lstat(2) and access(2), getenv, the system's temporary folder.
UnpackFolderSystem RealUnpackFolderSystem();

// Inside /usr or /opt, where packages and installs put programs: nothing is
// written there, whoever runs the game (root may write anywhere).
bool InstalledLocation(const std::filesystem::path& programFolder);

// The program folder if the user's own and writable, and not an installed
// location; else "corvane" in $XDG_RUNTIME_DIR; else
// "corvane-<uid>" in the temporary folder. Both are made 0700 when missing and
// refused when they are a link, not ours or open to others; the names stay
// the same from run to run, so a start finds what a crashed one left. Empty
// Path when none can be had; why says what failed.
UnpackFolder ChooseUnpackFolder(const std::filesystem::path& appPath, const UnpackFolderSystem& system,
                                std::string& why);

// Removes a private folder of the game's if nothing is left in it and no
// other start is using it.
void ReleaseUnpackFolder(const UnpackFolder& folder);

} // namespace corvane
