/*
 * Loads pictures from the archive without the unpacker. LoadPicturesFromPak writes the entries out
 * as files, puts the background into a picture store on the way, and then runs the ordinary
 * LoadGraphics over the new tree and that store. LoadMastersFromPak writes no files and keeps the
 * large pictures in memory. Both sort entries with ClassifyEntry and give up at a marker of a
 * foreign archive.
 */
#include "resources/PakPictures.h"

#include "platform/SurfaceLoad.h"
#include "resources/GameLoaders.h"
#include "resources/PictureTable.h"
#include "resources/ResLayout.h"
#include "resources/zibPAK.h"

#include <fstream>
#include <vector>

namespace corvane {
namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data)
{
    // If the open fails, the stream is already in a failed state, so the write does nothing and
    // the result is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// The unpacker writes a bitmap copy of the background JPEG; here the JPEG is
// decoded once into the store under the bitmap's name, with the bitmap's
// conversion.
std::optional<std::string> KeepBackground(const std::vector<std::uint8_t>& jpeg, PictureStore& store)
{
    for (const PictureEntry& entry : PictureEntries()) {
        if (!entry.File.ends_with(BackgroundBitmap))
            continue;
        const PictureConversion conversion =
            entry.Row->Dithered ? PictureConversion::Dithered : PictureConversion::Plain;
        // Only a by-product, dropped after each pass: what counts is the picture left in the store
        // under entry.File, the name LoadAs looks up.
        Surface picture;
        if (auto failure = LoadPictureBytesAs(picture, entry.File, jpeg, std::string(BackgroundJpeg), store,
                                              CreateSurfaceFromFileHeading, conversion))
            return failure->Text;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> LoadPicturesFromPak(const std::filesystem::path& pak, const std::filesystem::path& tree,
                                               Graphics& gfx, bool withMasters)
{
    zibPAK archive;
    if (auto r = archive.OpenQ2Pak(pak.string()); !r.Ok())
        return r.Reason;
    std::error_code ec;
    PictureStore store;
    for (std::int32_t id = 0; id <= archive.NumEntrys(); ++id) {
        const EntryTarget target = ClassifyEntry(archive.EntryName(id));
        // The marker is noticed only when its entry is reached, so files of earlier entries are
        // already written by then.
        if (target.Kind == EntryKind::ForeignMarker)
            return "the archive " + pak.string() + " is not the game's";
        // Decided from the name alone, before ReadEntry, so large pictures that are not wanted are
        // never read.
        if (target.Kind != EntryKind::File || (!withMasters && target.Folder == MasterFolder))
            continue;
        std::vector<std::uint8_t> data;
        if (auto r = archive.ReadEntry(id, data); !r.Ok())
            return r.Reason;
        const std::filesystem::path folder = tree / ResFolder / target.Folder;
        // A folder that already exists is not an error, so this can run for each entry.
        std::filesystem::create_directories(folder, ec);
        if (ec || !WriteFile(folder / target.FileName, data))
            return "cannot write " + (folder / target.FileName).string();
        // Has to happen before LoadGraphics, which asks for the bitmap's name: no bitmap is
        // written here, so the store must already hold it.
        if (IsBackgroundJpeg(target.FileName))
            if (auto failure = KeepBackground(data, store))
                return failure;
    }
    if (auto failure = LoadGraphics(gfx, store, tree))
        return failure->Text;
    return std::nullopt;
}

// Masters kept before a failure stay in masters, so an error can leave it partly filled.
std::optional<std::string> LoadMastersFromPak(const std::filesystem::path& pak, MasterPictures& masters)
{
    zibPAK archive;
    if (auto r = archive.OpenQ2Pak(pak.string()); !r.Ok())
        return r.Reason;
    for (std::int32_t id = 0; id <= archive.NumEntrys(); ++id) {
        const EntryTarget target = ClassifyEntry(archive.EntryName(id));
        if (target.Kind == EntryKind::ForeignMarker)
            return "the archive " + pak.string() + " is not the game's";
        if (target.Kind != EntryKind::File || target.Folder != MasterFolder)
            continue;
        std::vector<std::uint8_t> data;
        if (auto r = archive.ReadEntry(id, data); !r.Ok())
            return r.Reason;
        // Keep files the bytes under the lower-case name, so of two entries that differ only in
        // case the later one wins.
        masters.Keep(target.FileName, std::move(data));
    }
    return std::nullopt;
}

} // namespace corvane
