#pragma once
// Deleting the unpacked resource tree. Only regular files inside the four
// resource folders, the folders themselves and "res" are removed; a symbolic
// link found anywhere in the tree is removed as a link and never followed, and
// nothing outside "res" is touched.

#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

struct CleanupResult {
    bool Ran = false;              // false: no marker file and not forced, nothing done
    std::vector<std::string> Left; // what was left in place, one line each
    bool Complete() const { return Left.empty(); }
};

// True when the marker file of an unpacked tree exists under appPath.
bool MarkerPresent(const std::filesystem::path& appPath);

// Runs when the marker file exists or forceCleanup is set (a rejected archive
// leaves no marker file behind it).
CleanupResult DeleteUnpackedResources(const std::filesystem::path& appPath, bool forceCleanup = false);

} // namespace corvane
