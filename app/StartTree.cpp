/*
 * Holds a locked folder around the life of the unpacked tree. Unpack chooses the folder, takes its
 * lock and keeps it only when a usable tree is on disk. Delete removes that tree and then gives up
 * the lock; the destructor calls it before letting the folder go.
 */
#include "app/StartTree.h"

#include "resources/Cleanup.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace corvane {

StartTree::~StartTree()
{
    Delete();
    ReleaseUnpackFolder(folder_);
}

ResourceResult StartTree::TakeFolder(const std::filesystem::path& appPath, const UnpackFolderSystem& system,
                                     const UnpackStopped& stopped)
{
    FolderLock::Waiting waiting;
    waiting.Patience = patience_;
    waiting.Abandoned = stopped;
    waiting.Began = [this] {
        // Runs only if the lock has to be waited for; folder_ is read at that moment, so the log
        // names the current attempt's folder.
        waited_ = true;
        log_.Step("waiting for another start of the game in " + folder_.Path.string());
    };
    // A private folder that another start removed while this one waited for
    // it is made again.
    ResourceResult taken;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string why;
        folder_ = ChooseUnpackFolder(appPath, system, why);
        if (folder_.Path.empty())
            return ResourceResult{ResourceError::System, EPERM, why};
        taken = FolderLock::Take(folder_.Path.string(), waiting, lock_);
        // Only TreeChanged chooses a folder again; after a third one it is returned to Unpack as
        // the failure.
        if (taken.Error != ResourceError::TreeChanged)
            break;
    }
    return taken;
}

UnpackResult StartTree::Unpack(const std::filesystem::path& appPath, const std::filesystem::path& archive,
                               const UnpackFolderSystem& system, const UnpackStopped& stopped)
{
    const std::lock_guard<std::mutex> hold(mutex_);
    if (auto r = TakeFolder(appPath, system, stopped); !r.Ok()) {
        // Being told to stop is an outcome without a report, unlike other failures here.
        if (r.Error == ResourceError::Stopped)
            return {UnpackOutcome::Stopped, std::nullopt, {}};
        return {UnpackOutcome::Failed, MakeErrorReport(UnpackResourcesHeading, r.Number(), r.Reason), {}};
    }
    if (waited_)
        log_.Step("the other start is done with " + folder_.Path.string());
    UnpackResult result = UnpackArchive(folder_.Path, archive, std::cerr, {}, stopped);
    // A tree found already unpacked counts too, so Delete removes it as well.
    onDisk_ = result.Outcome == UnpackOutcome::Unpacked || result.Outcome == UnpackOutcome::AlreadyUnpacked;
    names_ = result.Names;
    // With no tree to guard, the lock goes now instead of at Delete.
    if (!onDisk_)
        lock_.Release();
    return result;
}

void StartTree::Delete()
{
    const std::lock_guard<std::mutex> hold(mutex_);
    if (onDisk_) {
        const CleanupResult r = DeleteUnpackedResources(folder_.Path, names_, true);
        // Loaded already: what stays is said, and the game plays.
        if (!r.Complete())
            std::fprintf(stderr, "corvane: the resource tree was not deleted: %s\n", r.Left.front().c_str());
        // Cleared after an incomplete deletion too, so a later call does not try again.
        onDisk_ = false;
    }
    // Must follow the deletion: a start waiting for the lock would otherwise unpack into a tree
    // still being removed.
    lock_.Release();
}

} // namespace corvane
