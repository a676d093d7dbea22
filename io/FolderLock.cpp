/*
 * Takes an exclusive flock on a directory and hands its descriptor to a FolderLock. Both entry
 * points open the folder, try the lock without blocking, then check that the path still names the
 * locked folder; out changes only when all three succeed. Take repeats the try until its deadline,
 * while TryTake tries once.
 */
#include "io/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::chrono::milliseconds Poll{20};

enum class Attempt { Locked, Busy, Unsupported };

Attempt TryLock(int folder)
{
    while (true) {
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0)
            return Attempt::Locked;
        // A signal can interrupt flock without saying anything about the lock, so the call is
        // repeated.
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? Attempt::Busy : Attempt::Unsupported;
    }
}

// The folder held is still the one named path.
bool StillAt(int folder, const std::string& path)
{
    // Device and inode together identify a folder. lstat matches the O_NOFOLLOW of the open: a
    // link put at path counts as another object.
    struct stat held {};
    struct stat named {};
    return ::fstat(folder, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

ResourceResult OpenForLock(const std::string& path, FileDescriptor& out)
{
    FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Get() < 0)
        return ResourceResult::FromErrno(errno, "cannot open " + path);
    out = std::move(folder);
    return ResourceResult::Success();
}

} // namespace

ResourceResult FolderLock::Take(const std::string& path, const Waiting& waiting, FolderLock& out)
{
    FileDescriptor folder;
    if (auto r = OpenForLock(path, folder); !r.Ok())
        return r;
    // The steady clock keeps the limit unaffected by changes of the system time. The deadline is
    // tested after a try, so a Patience of zero still gets one attempt.
    const auto deadline = std::chrono::steady_clock::now() + waiting.Patience;
    bool began = false;
    while (true) {
        const Attempt attempt = TryLock(folder.Get());
        // Success with out untouched: a fresh FolderLock then answers false to Held().
        if (attempt == Attempt::Unsupported)
            return ResourceResult::Success();
        if (attempt == Attempt::Locked)
            break;
        if (!began && waiting.Began)
            waiting.Began();
        began = true;
        if (waiting.Abandoned && waiting.Abandoned())
            return ResourceResult::Failure(ResourceError::Stopped, "the wait for " + path + " was abandoned");
        if (std::chrono::steady_clock::now() >= deadline) {
            // Whole seconds, cut off: 20000 ms reads as 20, 1500 ms as 1.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waiting.Patience).count();
            return ResourceResult::Failure(ResourceError::FolderBusy,
                                           "another start of the game has used " + path + " for more than "
                                               + std::to_string(seconds)
                                               + " s; end it, or wait until its window shows, and start again");
        }
        std::this_thread::sleep_for(Poll);
    }
    if (!StillAt(folder.Get(), path))
        return ResourceResult::Failure(ResourceError::TreeChanged,
                                       path + " was removed while this start waited for it");
    out.folder_ = std::move(folder);
    return ResourceResult::Success();
}

bool FolderLock::TryTake(const std::string& path, FolderLock& out)
{
    FileDescriptor folder;
    // Unlike in Take, a file system without such locks gives false here.
    if (!OpenForLock(path, folder).Ok() || TryLock(folder.Get()) != Attempt::Locked || !StillAt(folder.Get(), path))
        return false;
    out.folder_ = std::move(folder);
    return true;
}

} // namespace corvane
