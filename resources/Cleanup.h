#pragma once
// Deleting the unpacked resource tree: every folder named "res" in any letter
// case, and any staging folder an interrupted unpack left ("res.partial-…").
// Inside them only what the unpacker could have made is removed: anything but
// a folder inside the resource folders, those folders, links, and the
// tree's own folder. Every name is looked up and removed through the
// descriptor of its open folder, and no link is ever followed, so nothing
// outside the tree is touched even while the tree is changed under us.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The staging folder of an unpack is this followed by six random characters.
inline constexpr std::string_view StagingPrefix = "res.partial-";

struct CleanupResult {
    bool Ran = false;              // false: no marker file and not forced, nothing done
    std::vector<std::string> Left; // what was left in place, one line each
    bool Complete() const { return Left.empty(); }
};

// True when the marker file of an unpacked tree is a regular file under
// appPath (names matched ignoring case).
bool MarkerPresent(const std::filesystem::path& appPath);

// True when the tree at appPath is one an unpack finished: "res" and its
// "Sounds" are real folders (not links) and the marker is a regular file.
bool TreeComplete(int appFolder);

// The marker is a regular file inside the open tree folder (no link followed).
bool MarkerInTree(int tree);

// Runs when the marker file exists or forceCleanup is set (a rejected archive
// leaves no marker file behind it).
CleanupResult DeleteUnpackedResources(const std::filesystem::path& appPath, bool forceCleanup = false);

// The same through the program folder's descriptor, always run.
void RemoveUnpackedTrees(int appFolder, const std::string& shownBase, CleanupResult& result);

// Removes one tree folder name inside parent as the clean-up does.
void RemoveTreeAt(int parent, const std::string& name, const std::string& shown, CleanupResult& result);

} // namespace corvane
