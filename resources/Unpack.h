#pragma once
// The unpack step of the game start: the archive beside the program becomes
// the folder tree "res" with its resource folders, unless the marker file
// shows that the tree is already on disk. The caller decides what to do with
// the outcome; nothing here ends the program.

#include "platform/ErrorReport.h"
#include "resources/ResLayout.h"
#include "resources/TreeNames.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string_view>

namespace corvane {

inline constexpr std::string_view UnpackResourcesHeading = "Error in function UnpackResources() ";

enum class UnpackOutcome {
    Unpacked,        // the tree is on disk; go on with the game start
    AlreadyUnpacked, // the marker file was there; no entry was read
    ForeignMarker,   // rejected and deleted; end the program without a message
    Failed,          // rejected and deleted; end the program showing Report
    Stopped,         // the program was asked to end; what was written is deleted
};

struct UnpackResult {
    UnpackOutcome Outcome = UnpackOutcome::Unpacked;
    std::optional<ErrorReport> Report; // set when Outcome is Failed
    // What this archive writes, which the clean-up after loading may delete;
    // known once the archive's directory was read.
    TreeNames Names;
};

// Entries without a folder prefix, with an unsafe file name or with no bytes
// are skipped: the first get a line each on warnings; the rest are counted.
inline constexpr int MaxSkipWarnings = 5;

// Points of an unpack a test may act at (to end the process there, or to
// change the tree under it).
enum class UnpackStep {
    FoldersMade,  // the staging folder and its resource folders exist
    EntryWritten, // entry (the second argument) is written
    TreeChecked,  // every entry written and the staging tree checked
    TreeInPlace,  // the staging folder is now "res"
};
using UnpackObserver = std::function<void(UnpackStep, std::int32_t entry)>;
// Asked before each entry: true ends the unpack with Stopped.
using UnpackStopped = std::function<bool()>;

// appPath: the program folder (AppPath()), or any folder to unpack beside.
// The archive's directory is read first, to know which names are the
// game's: anything else found in "res" (any letter case) or in a staging or
// retired folder of an earlier run stops the start with a report naming it,
// and nothing is deleted. A complete tree already there is kept. Otherwise
// the old trees are deleted and the archive is written into a new private
// staging folder beside "res", which becomes "res" only once every entry is
// written and checked. A crash at any moment thus leaves either no usable
// tree or a complete one.
UnpackResult UnpackResources(const std::filesystem::path& appPath, std::string_view pakFileName = PakFileName,
                             std::ostream& warnings = std::cerr, const UnpackObserver& observer = {},
                             const UnpackStopped& stopped = {});

// The same with the tree made in appPath and the archive read from elsewhere
// (an installed game reads its archive from beside the program but unpacks
// into a folder of the user's).
UnpackResult UnpackArchive(const std::filesystem::path& appPath, const std::filesystem::path& archivePath,
                           std::ostream& warnings = std::cerr, const UnpackObserver& observer = {},
                           const UnpackStopped& stopped = {});

// The report of what stands in the way of the tree (lines as ForeignEntries
// gives them): it names the first, counts the rest, and says that nothing
// was deleted.
ErrorReport ForeignEntriesReport(const std::vector<std::string>& foreign);

} // namespace corvane
