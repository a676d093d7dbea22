/*
 * Checks how a folder lock is taken, refused, waited for and given up, with threads standing in
 * for the other holder. Contender bundles a lock with a count of the waits it began, and its Take
 * fills in the patience and the callbacks. The sleeps only give the waiting side time to start;
 * the results rest on the lock and on files written while it is held.
 */
#include "io/FolderLock.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A second descriptor of the same folder is locked independently, as
// another process's would be.
struct Contender {
    FolderLock Lock;
    int Waits = 0;
    ResourceResult Take(const fs::path& folder, milliseconds patience, const std::function<bool()>& abandoned = {})
    {
        FolderLock::Waiting waiting;
        waiting.Patience = patience;
        // Counting here shows whether a Take had to wait at all: 0 for a free folder, 1 for a held
        // one.
        waiting.Began = [this] { ++Waits; };
        waiting.Abandoned = abandoned;
        return FolderLock::Take(folder.string(), waiting, Lock);
    }
};

TEST(FolderLockTest, AFreeFolderIsTakenAtOnceAndAHeldOneIsWaitedForUntilLetGo)
{
    ScratchFolder dir;
    Contender first;
    ASSERT_TRUE(first.Take(dir.Path(), milliseconds(0)).Ok());
    EXPECT_TRUE(first.Lock.Held());
    EXPECT_EQ(first.Waits, 0);
    FolderLock probe;
    EXPECT_FALSE(FolderLock::TryTake(dir.Path().string(), probe));

    // The first lets go once it is done with the folder; the second finds it done.
    std::thread done([&] {
        // The pause lets the second contender run into the held lock, which the wait count checked
        // below depends on.
        std::this_thread::sleep_for(milliseconds(100));
        // Written before the release, so whoever gets the lock afterwards must see the file.
        std::ofstream(dir / "first-was-here") << "x";
        first.Lock.Release();
    });
    Contender second;
    const ResourceResult r = second.Take(dir.Path(), milliseconds(20000));
    // Joined before the assertion, because ASSERT_TRUE returns on failure and destroying a
    // joinable thread terminates the program.
    done.join();
    ASSERT_TRUE(r.Ok()) << r.Reason;
    EXPECT_EQ(second.Waits, 1);
    EXPECT_TRUE(fs::exists(dir / "first-was-here"));
    second.Lock.Release();
    EXPECT_TRUE(FolderLock::TryTake(dir.Path().string(), probe));
}

TEST(FolderLockTest, AWaitEndsWithAReasonWhenPatienceRunsOutOrItIsAbandonedOrTheFolderGoes)
{
    ScratchFolder dir;
    const fs::path folder = dir / "unpack";
    struct Case {
        const char* Label;
        milliseconds Patience;
        bool Abandon;
        bool RemoveFolder;
        ResourceError Expected;
    };
    // Patience is 20 seconds wherever another ending is expected, so running out of time cannot be
    // mistaken for it.
    const Case cases[] = {
        {"patience runs out", milliseconds(100), false, false, ResourceError::FolderBusy},
        {"abandoned", milliseconds(20000), true, false, ResourceError::Stopped},
        {"the folder removed by its holder", milliseconds(20000), false, true, ResourceError::TreeChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::create_directory(folder);
        Contender holder;
        ASSERT_TRUE(holder.Take(folder, milliseconds(0)).Ok());
        std::atomic<bool> abandoned = false;
        std::thread other([&] {
            std::this_thread::sleep_for(milliseconds(50));
            if (c.RemoveFolder) {
                // The folder goes while the lock is still held, so a waiter that gets its turn
                // after the release finds no folder at the path.
                fs::remove(folder);
                holder.Lock.Release();
            }
            abandoned = c.Abandon;
        });
        Contender waiting;
        const ResourceResult r = waiting.Take(folder, c.Patience, [&] { return abandoned.load(); });
        other.join();
        EXPECT_EQ(r.Error, c.Expected) << r.Reason;
        EXPECT_NE(r.Reason.find(folder.string()), std::string::npos) << r.Reason;
        EXPECT_FALSE(waiting.Lock.Held());
        // After the removal case this is a second Release on the same lock, and remove_all then
        // finds nothing to delete, which is not an error.
        holder.Lock.Release();
        fs::remove_all(folder);
    }
}

} // namespace
} // namespace corvane::test
