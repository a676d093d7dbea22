#pragma once
// Where the resource tree is unpacked: beside the program when its folder is
// writable; otherwise (an installed game) in a private folder of the user's.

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
    std::function<bool(const std::filesystem::path&)> Writable;
    std::function<std::optional<std::string>(const char*)> Environment;
    std::filesystem::path TempFolder;
};

// The real system: access(2), getenv, the system's temporary folder.
UnpackFolderSystem RealUnpackFolderSystem();

// The program folder if writable; else "corvane" in $XDG_RUNTIME_DIR; else
// "corvane-<uid>" in the temporary folder. Both are made 0700 when missing and
// refused when they are a link, not ours or open to others; the names stay
// the same from run to run, so a start finds what a crashed one left. Empty
// Path when none can be had; why says what failed.
UnpackFolder ChooseUnpackFolder(const std::filesystem::path& appPath, const UnpackFolderSystem& system,
                                std::string& why);

// Removes a private folder of the game's if nothing is left in it.
void ReleaseUnpackFolder(const UnpackFolder& folder);

} // namespace corvane
