#pragma once
// Deleting the unpacked resource tree: "res" in any letter case, and the
// staging ("res.partial-…") and retired ("res.dying-…") folders of earlier
// runs. The staging and retired folders are the game's own and go whole.
// From "res" only what an unpack of the archive writes goes: the resource
// folders, the names of the archive's entries in them, and in any of these
// places a link, FIFO, socket or empty folder (never followed). Anything else
// in "res" is someone's own: then nothing at all is deleted, and each such
// thing is named. "res" is first renamed to a fresh retired name in one step,
// so a crash at any moment of its deletion leaves either the whole tree or a
// folder that no start trusts and the next start deletes. Every name is
// looked up and removed through the descriptor of its open folder.

#include "resources/TreeNames.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The staging folder of an unpack is this followed by six random characters.
inline constexpr std::string_view StagingPrefix = "res.partial-";
// And a tree being deleted.
inline constexpr std::string_view RetiredPrefix = "res.dying-";

// prefix followed by six random letters and digits.
std::string RandomTreeName(std::string_view prefix);

struct CleanupResult {
    bool Ran = false;              // false: no marker file and not forced, nothing done
    std::vector<std::string> Left; // what was left in place, one line each
    bool Complete() const { return Left.empty(); }
};

// Called before each unlinkat of a deletion; a test ends the process there.
using RemovalObserver = std::function<void()>;

// True when the marker file of an unpacked tree is a regular file under
// appPath (names matched ignoring case).
bool MarkerPresent(const std::filesystem::path& appPath);

// True when the tree at appPath is one an unpack finished: "res" and its
// "Sounds" are real folders (not links) and the marker is a regular file.
bool TreeComplete(int appFolder);

// The marker is a regular file inside the open tree folder (no link followed).
bool MarkerInTree(int tree);

// Everything in the tree folders inside appFolder that an unpack of the
// archive named by names does not write: one line each, naming it. Nothing
// is changed.
std::vector<std::string> ForeignEntries(int appFolder, const std::string& shownBase, const TreeNames& names);

// Runs when the marker file exists or forceCleanup is set (a rejected archive
// leaves no marker file behind it). When ForeignEntries finds anything,
// nothing is deleted and Left names it.
CleanupResult DeleteUnpackedResources(const std::filesystem::path& appPath, const TreeNames& names,
                                      bool forceCleanup = false, const RemovalObserver& observer = {});

// Deletes every tree folder inside appFolder, "res" retired first; what is
// not the game's stays and is named in result.Left.
void RemoveUnpackedTrees(int appFolder, const std::string& shownBase, const TreeNames& names, CleanupResult& result,
                         const RemovalObserver& observer = {});

// The same for the staging and retired folders alone: a whole "res" stays.
void RemoveUntrustedTrees(int appFolder, const std::string& shownBase, const TreeNames& names,
                          CleanupResult& result);

// Deletes the tree folder name inside parent, which no start trusts.
void RemoveTreeAt(int parent, const std::string& name, const std::string& shown, const TreeNames& names,
                  CleanupResult& result, const RemovalObserver& observer = {});

} // namespace corvane
