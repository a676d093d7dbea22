/*
 * Builds a resource tree under a temporary name and turns it into "res" with one rename. The calls
 * go in order: Make, writes through the descriptors and name indexes, Check, MoveToRes. The arrays
 * run parallel to ResSubfolders, so one position serves for a folder's name, descriptor and index.
 * While name_ is set, the destructor removes the folder from disk.
 */
#include "resources/StagingFolder.h"

#include "io/FolderIo.h"
#include "resources/Cleanup.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// A base of "/" gives "/res", not "//res", and an empty base gives the bare name.
std::string Joined(const std::string& base, std::string_view name)
{
    if (base.empty() || base.back() == '/')
        return base + std::string(name);
    return base + "/" + std::string(name);
}

// The folder held open is the one named name inside parent.
bool StillAt(int held, int parent, const std::string& name)
{
    // Device and inode together identify a folder, whatever its name. Links are not followed, so a
    // link to the held folder does not pass, and a failed stat counts as replaced.
    struct stat h {};
    struct stat n {};
    return ::fstat(held, &h) == 0 && ::fstatat(parent, name.c_str(), &n, AT_SYMLINK_NOFOLLOW) == 0
        && h.st_dev == n.st_dev && h.st_ino == n.st_ino;
}

ResourceResult Replaced(const std::string& shown)
{
    return ResourceResult::Failure(ResourceError::TreeChanged, shown + " was replaced while the archive was unpacked");
}

} // namespace

StagingFolder::~StagingFolder()
{
    if (name_.empty())
        return;
    // A destructor has no result to return, so what could not be removed goes unreported.
    CleanupResult ignored;
    for (FileDescriptor& f : folders_)
        f = FileDescriptor();
    RemoveTreeAt(app_, name_, Shown(), TreeNames(), ignored); // a staging folder goes whole
}

ResourceResult StagingFolder::Make()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = RandomTreeName(StagingPrefix);
        // mkdirat is itself the test for a free name, so there is no gap between looking and
        // making. Only a taken name leads to another try.
        if (::mkdirat(app_, name.c_str(), 0700) == 0) {
            // Set before the later steps, so that a failure in them still gets the folder removed.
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

int StagingFolder::Folder(std::string_view folder) const
{
    for (std::size_t i = 0; i < ResSubfolders.size(); ++i)
        if (ResSubfolders[i] == folder)
            return folders_[i].Get();
    return -1;
}

FolderIndex& StagingFolder::Written(std::string_view folder)
{
    std::size_t i = 0;
    while (i + 1 < ResSubfolders.size() && ResSubfolders[i] != folder)
        ++i;
    return written_[i];
}

std::string StagingFolder::ShownIn(std::string_view folder, std::string_view name) const
{
    return Joined(Joined(Shown(), folder), name);
}

ResourceResult StagingFolder::Check(const std::string& archive) const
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

ResourceResult StagingFolder::MoveToRes()
{
    const std::string res(ResFolder);
    // With this flag the kernel refuses the rename when "res" exists. EINVAL or ENOSYS means that
    // the flag or the call is not supported here.
    int done = ::renameat2(app_, name_.c_str(), app_, res.c_str(), RENAME_NOREPLACE);
    if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
        struct stat st {};
        // done is still nonzero, so this errno gives the same report as a refused rename.
        if (::fstatat(app_, res.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        else
            done = ::renameat(app_, name_.c_str(), app_, res.c_str());
    }
    if (done != 0)
        return ResourceResult::FromErrno(errno, "cannot rename " + Shown() + " to " + Joined(appShown_, res));
    // Disarms the destructor. The failure message above still needs the name, so it is cleared
    // last.
    name_.clear();
    return ResourceResult::Success();
}

std::string StagingFolder::Shown() const { return Joined(appShown_, name_); }

} // namespace corvane
