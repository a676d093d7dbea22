#include "resources/Unpack.h"

#include "io/FileIo.h"
#include "io/FolderIo.h"
#include "resources/Cleanup.h"
#include "resources/JpegToBitmap.h"
#include "resources/zibPAK.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace fs = std::filesystem;

namespace {

std::string Joined(const std::string& base, std::string_view name)
{
    if (base.empty() || base.back() == '/')
        return base + std::string(name);
    return base + "/" + std::string(name);
}

UnpackResult Failed(const ResourceResult& why)
{
    return {UnpackOutcome::Failed, MakeErrorReport(UnpackResourcesHeading, why.Number(), why.Reason)};
}

// The private folder an unpack writes into; it is removed again unless it
// became "res".
class Staging {
public:
    Staging(int app, std::string appShown) : app_(app), appShown_(std::move(appShown)) {}
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging()
    {
        if (name_.empty())
            return;
        CleanupResult ignored;
        for (FileDescriptor& f : folders_)
            f = FileDescriptor();
        RemoveTreeAt(app_, name_, Shown(), ignored);
    }

    ResourceResult Make()
    {
        static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::random_device device;
        std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name(StagingPrefix);
            for (int i = 0; i < 6; ++i)
                name.push_back(Letters[pick(device)]);
            if (::mkdirat(app_, name.c_str(), 0700) == 0) {
                name_ = name;
                break;
            }
            if (errno != EEXIST)
                return ResourceResult::FromErrno(errno, "cannot create the folder " + Joined(appShown_, name));
        }
        if (name_.empty())
            return ResourceResult::Failure(ResourceError::NotAFolder, "no free staging folder name in " + appShown_);
        if (auto r = OpenFolderAt(app_, name_, root_, Shown()); !r.Ok())
            return r;
        for (std::size_t i = 0; i < ResSubfolders.size(); ++i) {
            const std::string sub(ResSubfolders[i]);
            if (::mkdirat(root_.Get(), sub.c_str(), 0700) != 0)
                return ResourceResult::FromErrno(errno, "cannot create the folder " + Joined(Shown(), sub));
            if (auto r = OpenFolderAt(root_.Get(), sub, folders_[i], Joined(Shown(), sub)); !r.Ok())
                return r;
        }
        return ResourceResult::Success();
    }

    int Folder(std::string_view folder) const
    {
        for (std::size_t i = 0; i < ResSubfolders.size(); ++i)
            if (ResSubfolders[i] == folder)
                return folders_[i].Get();
        return -1;
    }

    std::string ShownIn(std::string_view folder, std::string_view name) const
    {
        return Joined(Joined(Shown(), folder), name);
    }

    // Every folder is still the one we made and the marker is a regular file.
    ResourceResult Check(const std::string& archive) const
    {
        if (!StillAt(root_.Get(), app_, name_))
            return Replaced(Shown());
        for (std::size_t i = 0; i < ResSubfolders.size(); ++i) {
            const std::string sub(ResSubfolders[i]);
            if (!StillAt(folders_[i].Get(), root_.Get(), sub))
                return Replaced(Joined(Shown(), sub));
        }
        if (!MarkerInTree(root_.Get()))
            return ResourceResult::Failure(ResourceError::MarkerMissing,
                                           archive + " holds no entry for " + std::string(MarkerFile));
        return ResourceResult::Success();
    }

    // Never over a tree that appeared meanwhile.
    ResourceResult MoveToRes()
    {
        const std::string res(ResFolder);
        int done = ::renameat2(app_, name_.c_str(), app_, res.c_str(), RENAME_NOREPLACE);
        if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
            struct stat st {};
            if (::fstatat(app_, res.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                errno = EEXIST;
            else
                done = ::renameat(app_, name_.c_str(), app_, res.c_str());
        }
        if (done != 0)
            return ResourceResult::FromErrno(errno, "cannot rename " + Shown() + " to " + Joined(appShown_, res));
        name_.clear();
        return ResourceResult::Success();
    }

private:
    std::string Shown() const { return Joined(appShown_, name_); }

    // The folder held open is the one named name inside parent.
    static bool StillAt(int held, int parent, const std::string& name)
    {
        struct stat h {};
        struct stat n {};
        return ::fstat(held, &h) == 0 && ::fstatat(parent, name.c_str(), &n, AT_SYMLINK_NOFOLLOW) == 0
            && h.st_dev == n.st_dev && h.st_ino == n.st_ino;
    }

    static ResourceResult Replaced(const std::string& shown)
    {
        return ResourceResult::Failure(ResourceError::TreeChanged, shown + " was replaced while the archive was unpacked");
    }

    int app_;
    std::string appShown_;
    std::string name_;
    FileDescriptor root_;
    std::array<FileDescriptor, ResSubfolders.size()> folders_;
};

// A later entry whose name differs only in case replaces the earlier file.
ResourceResult PutFile(int folder, const std::string& name, std::span<const std::uint8_t> data,
                       const std::string& shown, std::string& written)
{
    written = FindNoCase(folder, name).value_or(name);
    if (::unlinkat(folder, written.c_str(), 0) != 0 && errno != ENOENT)
        return ResourceResult::FromErrno(errno, "cannot replace " + shown);
    return CreateFileAt(folder, written, data, shown);
}

ResourceResult WriteEntry(const zibPAK& pak, std::int32_t id, const Staging& staging, const EntryTarget& target)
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

    Staging staging(app.Get(), appShown);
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
