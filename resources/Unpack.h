#pragma once
// The unpack step of the game start: the archive beside the program becomes
// the folder tree "res" with its four resource folders, unless the marker
// file shows that the tree is already on disk. The caller decides what to do
// with the outcome; nothing here ends the program.

#include "platform/ErrorReport.h"
#include "resources/ResLayout.h"

#include <filesystem>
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

// appPath: the program folder (AppPath()), or any folder to unpack beside.
// Entries that are skipped (unsafe names, no folder prefix) get one line each
// on warnings.
UnpackResult UnpackResources(const std::filesystem::path& appPath, std::string_view pakFileName = PakFileName,
                             std::ostream& warnings = std::cerr);

// The same with the tree made in appPath and the archive read from elsewhere
// (an installed game reads its archive from beside the program but unpacks
// into a folder of the user's).
UnpackResult UnpackArchive(const std::filesystem::path& appPath, const std::filesystem::path& archivePath,
                           std::ostream& warnings = std::cerr);

} // namespace corvane
