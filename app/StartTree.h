#pragma once
// The resource tree of one start, from before the unpack until it is
// deleted. The folder it is unpacked into stays locked all that time, so
// that two starts in one folder take turns: the second waits (said with
// --verbose, and for a bounded time) until the first has deleted its tree,
// then unpacks afresh. The deletion happens once, whoever asks first: the
// start once the pictures are loaded, a failed step, a request to end, the
// lost display.

#include "app/UnpackFolder.h"
#include "io/FolderLock.h"
#include "platform/RunLog.h"
#include "resources/TreeNames.h"
#include "resources/Unpack.h"

#include <chrono>
#include <filesystem>
#include <mutex>

namespace corvane {

// How long a start waits for another one in its folder.
inline constexpr std::chrono::seconds StartWaitLimit{30};

class StartTree {
public:
    explicit StartTree(RunLog log, std::chrono::milliseconds patience = StartWaitLimit)
        : log_(log), patience_(patience)
    {
    }
    // Deletes the tree, then a private unpack folder goes when empty.
    ~StartTree();
    StartTree(const StartTree&) = delete;
    StartTree& operator=(const StartTree&) = delete;

    // Chooses the folder beside appPath (or the user's private one), waits
    // for its lock and unpacks archive into it. stopped is asked while
    // waiting and unpacking.
    UnpackResult Unpack(const std::filesystem::path& appPath, const std::filesystem::path& archive,
                        const UnpackFolderSystem& system, const UnpackStopped& stopped = {});

    // Where "res" is; empty before Unpack chose it.
    const std::filesystem::path& Base() const { return folder_.Path; }

    // Deletes the tree this start trusts and lets the next start in. Any
    // thread, any number of times; waits for an Unpack still running.
    void Delete();

private:
    ResourceResult TakeFolder(const std::filesystem::path& appPath, const UnpackFolderSystem& system,
                              const UnpackStopped& stopped);

    RunLog log_;
    std::chrono::milliseconds patience_;
    std::mutex mutex_; // held by Unpack and Delete
    UnpackFolder folder_;
    FolderLock lock_;
    TreeNames names_;
    bool onDisk_ = false; // a tree this start unpacked or found whole
    bool waited_ = false; // for another start
};

} // namespace corvane
