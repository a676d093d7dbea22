/*
 * Fills a Graphics from the game's archive by way of a temporary folder. LoadGamePictures makes
 * the folder, lets UnpackAndLoad unpack and read it, and holds back any error text until the
 * clean-up has run. The names of the unpacked files travel from the unpack to that clean-up.
 */
#include "tools/sim/GamePictures.h"

#include "resources/AppPath.h"
#include "resources/Cleanup.h"
#include "resources/GameLoaders.h"
#include "resources/MasterPictures.h"
#include "resources/ScaledGraphics.h"
#include "resources/Unpack.h"

#include <cstdlib>
#include <system_error>

namespace corvane::sim {
namespace {

// A private folder of its own, so that nothing of anyone else's is unpacked
// over or deleted.
std::optional<std::filesystem::path> MakeTempFolder()
{
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "corvane-sim-XXXXXX").string();
    // ec is tested before mkdtemp, as an unknown temporary directory would leave a relative
    // pattern and put the folder in the working directory. mkdtemp writes the final name into
    // pattern.
    if (ec || mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return std::filesystem::path(pattern);
}

// names: what the unpack wrote, for the clean-up.
std::optional<std::string> UnpackAndLoad(const std::filesystem::path& folder, const std::filesystem::path& pak,
                                         Graphics& gfx, double scale, MasterPictures* keepMasters, TreeNames& names)
{
    const UnpackResult unpacked = UnpackArchive(folder, pak);
    // Handed over before the outcome is looked at, so that a failed unpack can be cleaned up too.
    names = unpacked.Names;
    if (unpacked.Outcome == UnpackOutcome::ForeignMarker)
        return "the archive " + pak.string() + " is not the game's";
    if (unpacked.Outcome == UnpackOutcome::Failed)
        return unpacked.Report ? unpacked.Report->Text : "cannot unpack " + pak.string();
    PictureStore store;
    if (auto failure = LoadGraphics(gfx, store, folder))
        return failure->Text;
    MasterPictures masters;
    if (scale != 1.0 || keepMasters != nullptr)
        masters.ReadFrom(folder);
    if (keepMasters != nullptr)
        *keepMasters = masters;
    if (scale == 1.0)
        return std::nullopt;
    // gfx is the target below, so the pictures at scale 1 are kept apart as the source.
    const Graphics base = gfx;
    if (auto failed = MakeGraphicsForScale(base, masters, scale, gfx))
        return "the large picture " + failed->Master + " cannot be used: " + failed->Why;
    return std::nullopt;
}

} // namespace

std::filesystem::path DefaultPakPath() { return AppPath() / std::string(PakFileName); }

std::optional<std::string> LoadGamePictures(const std::filesystem::path& pak, Graphics& gfx, double scale,
                                            MasterPictures* keepMasters)
{
    const std::optional<std::filesystem::path> folder = MakeTempFolder();
    if (!folder)
        return std::string("cannot make a temporary folder");
    TreeNames names;
    std::optional<std::string> failure = UnpackAndLoad(*folder, pak, gfx, scale, keepMasters, names);
    DeleteUnpackedResources(*folder, names, true);
    std::error_code ec;
    // Removes the folder only if it is empty; an error here is dropped and does not turn a good
    // load into a failure.
    std::filesystem::remove(*folder, ec);
    return failure;
}

} // namespace corvane::sim
