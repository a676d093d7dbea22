#pragma once
// The unpack step of the game start: the archive beside the program becomes
// the folder tree "res" with its resource folders, unless the marker file
// shows that the tree is already on disk. The caller decides what to do with
// the outcome; nothing here ends the program.

#include "platform/ErrorReport.h"
#include "resources/ResLayout.h"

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
    AlreadyUnpacked, // the marker file was there; the archive was not opened
    ForeignMarker,   // rejected and deleted; end the program without a message
    Failed,          // rejected and deleted; end the program showing Report
};

struct UnpackResult {
    UnpackOutcome Outcome = UnpackOutcome::Unpacked;
    std::optional<ErrorReport> Report; // set when Outcome is Failed
};

// The first skipped entries get a line each on warnings; the rest are counted.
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

// appPath: the program folder (AppPath()), or any folder to unpack beside.
// A complete tree already there is kept. Anything else named "res" (any
// letter case), and a staging folder of an earlier run, is removed; then the
// archive is written into a new private staging folder beside "res", which
// becomes "res" only once every entry is written and checked. A crash at any
// moment thus leaves either no usable tree or a complete one.
UnpackResult UnpackResources(const std::filesystem::path& appPath, std::string_view pakFileName = PakFileName,
                             std::ostream& warnings = std::cerr, const UnpackObserver& observer = {});

// The same with the tree made in appPath and the archive read from elsewhere
// (an installed game reads its archive from beside the program but unpacks
// into a folder of the user's).
UnpackResult UnpackArchive(const std::filesystem::path& appPath, const std::filesystem::path& archivePath,
                           std::ostream& warnings = std::cerr, const UnpackObserver& observer = {});

} // namespace corvane
