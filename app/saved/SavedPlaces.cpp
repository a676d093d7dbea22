/*
 * Names the game's folders for settings and statistics, and makes a folder with its missing
 * parents when something is about to be saved.
 */
#include "app/saved/SavedPlaces.h"

#include <QStandardPaths>

#include <system_error>
#include <vector>

namespace corvane {
namespace {

std::filesystem::path Location(QStandardPaths::StandardLocation location)
{
    return std::filesystem::path(QStandardPaths::writableLocation(location).toStdString()) / "corvane";
}

} // namespace

std::filesystem::path SettingsFolder()
{
    return Location(QStandardPaths::GenericConfigLocation);
}

std::filesystem::path StatisticsFolder()
{
    return Location(QStandardPaths::GenericDataLocation);
}

bool MakePrivateFolder(const std::filesystem::path& folder, std::string& why)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> missing;
    std::error_code ec;
    // Collects the missing folders from the innermost outwards; the loop below makes them in
    // reverse, parents first. The root is its own parent, so the check inside ends the climb
    // there.
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // False without an error means the folder has appeared meanwhile, which is fine.
        if (!fs::create_directory(*it, ec) && ec) {
            why = "cannot make the folder " + it->string() + ": " + ec.message();
            return false;
        }
        fs::permissions(*it, fs::perms::owner_all, ec);
    }
    if (!fs::is_directory(folder, ec)) {
        why = folder.string() + " is not a folder";
        return false;
    }
    return true;
}

} // namespace corvane
