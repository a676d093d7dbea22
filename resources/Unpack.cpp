/*
 * Turns an archive into the "res" tree. UnpackArchive first works out which names the archive
 * accounts for, stops if something else is in the way or the tree is already complete, and
 * otherwise clears leftovers. It then writes the entries one by one into a StagingFolder, which is
 * checked and renamed at the end. A return before that rename leaves the staging folder's
 * destructor to remove what was written.
 */
#include "resources/Unpack.h"

#include "io/FolderIo.h"
#include "resources/Cleanup.h"
#include "resources/JpegToBitmap.h"
#include "resources/StagingFolder.h"
#include "resources/zibPAK.h"

#include <cerrno>
#include <unistd.h>

namespace corvane {

namespace fs = std::filesystem;

namespace {

UnpackResult Failed(const ResourceResult& why)
{
    return {UnpackOutcome::Failed, MakeErrorReport(UnpackResourcesHeading, why.Number(), why.Reason), {}};
}

// The name already written in folder that name is equal to ignoring case
// (which a later entry replaces), else name; the old file is gone.
ResourceResult MakeRoom(int folder, FolderIndex& written, const std::string& name, const std::string& shown,
                        std::string& at)
{
    // The earlier spelling is kept: if "Card.bmp" was written and "CARD.BMP" follows, the old file
    // is deleted and the new bytes go into "Card.bmp".
    const std::optional<std::string> earlier = written.Find(name);
    at = earlier.value_or(name);
    if (!earlier)
        return ResourceResult::Success();
    // A file that is already gone is as good as deleted.
    if (::unlinkat(folder, at.c_str(), 0) != 0 && errno != ENOENT)
        return ResourceResult::FromErrno(errno, "cannot replace " + shown);
    // Taken out until the caller has written the new file and adds it again, so a failed write
    // leaves no entry for it.
    written.Remove(at);
    return ResourceResult::Success();
}

ResourceResult WriteEntry(const zibPAK& pak, std::int32_t id, StagingFolder& staging, const EntryTarget& target)
{
    // The whole entry is read before the folder is touched, so a failed read leaves an earlier
    // file of that name in place.
    std::vector<std::uint8_t> data;
    if (auto r = pak.ReadEntry(id, data); !r.Ok())
        return r;
    // The folders of EntryPrefixes are all in ResSubfolders, which keeps this from being -1. A new
    // prefix needs its folder in both tables.
    const int folder = staging.Folder(target.Folder);
    FolderIndex& written = staging.Written(target.Folder);
    std::string file;
    const std::string shown = staging.ShownIn(target.Folder, target.FileName);
    if (auto r = MakeRoom(folder, written, target.FileName, shown, file); !r.Ok())
        return r;
    if (auto r = CreateFileAt(folder, file, data, shown); !r.Ok())
        return r;
    written.Add(file);
    if (!IsBackgroundJpeg(target.FileName))
        return ResourceResult::Success();
    std::string bitmap;
    const std::string bitmapShown = staging.ShownIn(target.Folder, BackgroundBitmap);
    // The bitmap needs room too: the JPEG may occur twice, or the archive may hold an entry with
    // the bitmap's name. Whichever comes later wins.
    if (auto r = MakeRoom(folder, written, std::string(BackgroundBitmap), bitmapShown, bitmap); !r.Ok())
        return r;
    // Converted from the bytes still in memory; the JPEG just written is not read back.
    if (auto r = ConvertJpegToBitmap(data, staging.ShownIn(target.Folder, file), folder, bitmap,
                                     staging.ShownIn(target.Folder, bitmap));
        !r.Ok())
        return r;
    written.Add(bitmap);
    return ResourceResult::Success();
}

// Prints the first MaxSkipWarnings skips in full and only counts the rest. The destructor prints
// the total of those, so it appears on every way out of the unpack loop.
class SkipWarnings {
public:
    explicit SkipWarnings(std::ostream& out) : out_(out) {}
    ~SkipWarnings()
    {
        if (count_ > MaxSkipWarnings)
            out_ << "corvane: " << (count_ - MaxSkipWarnings) << " more archive entries skipped\n";
    }

    void Add(std::int32_t id, const std::string& nameField, std::string_view why)
    {
        // Counts on past the limit, because the destructor subtracts the limit from the full
        // count: three skips too many give "3 more".
        if (++count_ > MaxSkipWarnings)
            return;
        out_ << "corvane: archive entry " << id << " (\"" << PrintableName(WithoutPadding(nameField))
             << "\") skipped: " << why << '\n';
    }

private:
    std::ostream& out_;
    int count_ = 0;
};

void Notify(const UnpackObserver& observer, UnpackStep step, std::int32_t entry)
{
    if (observer)
        observer(step, entry);
}

} // namespace

// Names only the first of the things found: three of them give the first one's text and " (and 2
// more)". An empty list gets a general wording.
ErrorReport ForeignEntriesReport(const std::vector<std::string>& foreign)
{
    std::string why = foreign.empty() ? std::string("something is in the way of the game's resource folder")
                                      : foreign.front();
    if (foreign.size() > 1)
        why += " (and " + std::to_string(foreign.size() - 1) + " more)";
    why += "; nothing was deleted, move it out of the way and start again";
    return MakeErrorReport(UnpackResourcesHeading, static_cast<std::int32_t>(ResourceError::NotTheGames), why);
}

UnpackResult UnpackResources(const fs::path& appPath, std::string_view pakFileName, std::ostream& warnings,
                             const UnpackObserver& observer, const UnpackStopped& stopped)
{
    // If pakFileName is an absolute path, the path operator drops appPath and uses it alone.
    return UnpackArchive(appPath, appPath / pakFileName, warnings, observer, stopped);
}

UnpackResult UnpackArchive(const fs::path& appPath, const fs::path& archivePath, std::ostream& warnings,
                           const UnpackObserver& observer, const UnpackStopped& stopped)
{
    const std::string appShown = appPath.string();
    // Declared before staging, which keeps only the descriptor's number: locals go in reverse
    // order, so the folder is still open when staging's destructor removes its tree.
    FileDescriptor app;
    if (auto r = OpenFolder(appShown, app); !r.Ok())
        return Failed(r);
    zibPAK pak;
    const std::string archive = archivePath.string();
    if (auto r = pak.OpenQ2Pak(archive); !r.Ok())
        return Failed(r);
    UnpackResult result;
    // Needed before anything is deleted, since the cleanup calls below are given these names.
    result.Names = TreeNames::Of(pak);
    const TreeNames& names = result.Names;

    // What no run of the game could have written stays, and so does all the rest.
    if (const auto foreign = ForeignEntries(app.Get(), appShown, names); !foreign.empty()) {
        result.Outcome = UnpackOutcome::Failed;
        result.Report = ForeignEntriesReport(foreign);
        return result;
    }
    CleanupResult cleared;
    // A complete tree ends the run without writing. What the cleanup here could not remove does
    // not change the outcome, unlike further down, where leftovers are a failure.
    if (TreeComplete(app.Get())) {
        RemoveUntrustedTrees(app.Get(), appShown, names, cleared);
        result.Outcome = UnpackOutcome::AlreadyUnpacked;
        return result;
    }
    // What is there is left from an interrupted run: start from nothing
    // rather than write into it.
    RemoveUnpackedTrees(app.Get(), appShown, names, cleared);
    if (!cleared.Complete())
        return Failed(ResourceResult::Failure(ResourceError::NotAFolder,
                                              "the old resource tree cannot be removed: " + cleared.Left.front()));

    StagingFolder staging(app.Get(), appShown);
    if (auto r = staging.Make(); !r.Ok())
        return Failed(r);
    // An entry of -1 goes with the steps that concern the whole tree.
    Notify(observer, UnpackStep::FoldersMade, -1);

    SkipWarnings skipped(warnings);
    for (std::int32_t id = 0; id <= pak.NumEntrys(); ++id) {
        // Asked before each entry, so a stop waits for the one being written. After the last entry
        // it is not asked again, and the run goes through to the rename.
        if (stopped && stopped()) {
            result.Outcome = UnpackOutcome::Stopped;
            return result;
        }
        const std::string name = pak.EntryName(id);
        const EntryTarget target = ClassifyEntry(name);
        switch (target.Kind) {
        case EntryKind::Marker:
            break;
        // May turn up after other entries were written; those go with the staging folder.
        case EntryKind::ForeignMarker:
            result.Outcome = UnpackOutcome::ForeignMarker;
            return result;
        case EntryKind::NoPrefix:
            skipped.Add(id, name, "its name has none of the folder prefixes");
            break;
        case EntryKind::UnsafeName:
            skipped.Add(id, name, target.Why);
            break;
        case EntryKind::File:
            // No picture, font or sound is empty; writing it would only cost time.
            if (pak.EntrySize(id) == 0) {
                skipped.Add(id, name, "it holds no bytes");
                break;
            }
            if (auto r = WriteEntry(pak, id, staging, target); !r.Ok())
                return Failed(r);
            Notify(observer, UnpackStep::EntryWritten, id);
            break;
        }
    }
    // Must come before the rename, because it looks the folder up by its staging name. It also
    // fails an archive whose entries were all written but gave no marker file.
    if (auto r = staging.Check(archive); !r.Ok())
        return Failed(r);
    Notify(observer, UnpackStep::TreeChecked, -1);
    if (auto r = staging.MoveToRes(); !r.Ok())
        return Failed(r);
    Notify(observer, UnpackStep::TreeInPlace, -1);
    result.Outcome = UnpackOutcome::Unpacked;
    return result;
}

} // namespace corvane
