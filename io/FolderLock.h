#pragma once
// One start at a time in a folder: an exclusive lock on the folder itself
// (flock on its descriptor), so no lock file is written and a process that
// ends in any way lets go of the lock at once.

#include "io/FileIo.h"
#include "io/ResourceResult.h"

#include <chrono>
#include <functional>
#include <string>

namespace corvane {

class FolderLock {
public:
    struct Waiting {
        std::chrono::milliseconds Patience{20000};
        std::function<void()> Began;     // once, when another process holds the lock
        std::function<bool()> Abandoned; // asked again and again while waiting
    };

    FolderLock() = default;

    // Waits while another process holds the lock of the folder at path, up
    // to waiting.Patience. Fails with FolderBusy after that, with Stopped when
    // waiting.Abandoned says so, and with TreeChanged when the folder locked
    // is no longer the one at path (it was removed meanwhile). Where the file
    // system has no such locks, the folder is used without one.
    static ResourceResult Take(const std::string& path, const Waiting& waiting, FolderLock& out);
    // The lock only if nobody holds it now.
    static bool TryTake(const std::string& path, FolderLock& out);

    bool Held() const { return folder_.Get() >= 0; }
    void Release() { folder_ = FileDescriptor(); }

private:
    FileDescriptor folder_;
};

} // namespace corvane
