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
    return {UnpackOutcome::Failed, MakeErrorReport(UnpackResourcesHeading, why.Number(), why.Reason)};
}

// A later entry whose name differs only in case replaces the earlier file.
ResourceResult PutFile(int folder, const std::string& name, std::span<const std::uint8_t> data,
                       const std::string& shown, std::string& written)
{
    written = FindNoCase(folder, name).value_or(name);
    if (::unlinkat(folder, written.c_str(), 0) != 0 && errno != ENOENT)
        return ResourceResult::FromErrno(errno, "cannot replace " + shown);
    return CreateFileAt(folder, written, data, shown);
}

ResourceResult WriteEntry(const zibPAK& pak, std::int32_t id, const StagingFolder& staging, const EntryTarget& target)
{
    std::vector<std::uint8_t> data;
    if (auto r = pak.ReadEntry(id, data); !r.Ok())
        return r;
    const int folder = staging.Folder(target.Folder);
    std::string written;
    const std::string shown = staging.ShownIn(target.Folder, target.FileName);
    if (auto r = PutFile(folder, target.FileName, data, shown, written); !r.Ok())
        return r;
    if (!IsBackgroundJpeg(target.FileName))
        return ResourceResult::Success();
    const std::string bitmap = FindNoCase(folder, BackgroundBitmap).value_or(std::string(BackgroundBitmap));
    const std::string bitmapShown = staging.ShownIn(target.Folder, bitmap);
    if (::unlinkat(folder, bitmap.c_str(), 0) != 0 && errno != ENOENT)
        return ResourceResult::FromErrno(errno, "cannot replace " + bitmapShown);
    return ConvertJpegToBitmap(data, staging.ShownIn(target.Folder, written), folder, bitmap, bitmapShown);
}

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

UnpackResult UnpackResources(const fs::path& appPath, std::string_view pakFileName, std::ostream& warnings,
                             const UnpackObserver& observer)
{
    return UnpackArchive(appPath, appPath / pakFileName, warnings, observer);
}

UnpackResult UnpackArchive(const fs::path& appPath, const fs::path& archivePath, std::ostream& warnings,
                           const UnpackObserver& observer)
{
    const std::string appShown = appPath.string();
    FileDescriptor app;
    if (auto r = OpenFolder(appShown, app); !r.Ok())
        return Failed(r);
    if (TreeComplete(app.Get()))
        return {UnpackOutcome::AlreadyUnpacked, std::nullopt};
    // Anything else there is left from an interrupted run, or planted: start
    // from nothing rather than write into it.
    CleanupResult cleared;
    RemoveUnpackedTrees(app.Get(), appShown, cleared);
    if (!cleared.Complete())
        return Failed(ResourceResult::Failure(ResourceError::NotAFolder,
                                              "the old resource tree cannot be removed: " + cleared.Left.front()));

    StagingFolder staging(app.Get(), appShown);
    if (auto r = staging.Make(); !r.Ok())
        return Failed(r);
    Notify(observer, UnpackStep::FoldersMade, -1);

    zibPAK pak;
    const std::string archive = archivePath.string();
    if (auto r = pak.OpenQ2Pak(archive); !r.Ok())
        return Failed(r);

    SkipWarnings skipped(warnings);
    for (std::int32_t id = 0; id <= pak.NumEntrys(); ++id) {
        const std::string name = pak.EntryName(id);
        const EntryTarget target = ClassifyEntry(name);
        switch (target.Kind) {
        case EntryKind::Marker:
            break;
        case EntryKind::ForeignMarker:
            return {UnpackOutcome::ForeignMarker, std::nullopt};
        case EntryKind::NoPrefix:
            skipped.Add(id, name, "its name has none of the folder prefixes");
            break;
        case EntryKind::UnsafeName:
            skipped.Add(id, name, target.Why);
            break;
        case EntryKind::File:
            if (auto r = WriteEntry(pak, id, staging, target); !r.Ok())
                return Failed(r);
            Notify(observer, UnpackStep::EntryWritten, id);
            break;
        }
    }
    if (auto r = staging.Check(archive); !r.Ok())
        return Failed(r);
    Notify(observer, UnpackStep::TreeChecked, -1);
    if (auto r = staging.MoveToRes(); !r.Ok())
        return Failed(r);
    Notify(observer, UnpackStep::TreeInPlace, -1);
    return {UnpackOutcome::Unpacked, std::nullopt};
}

} // namespace corvane
