/*
 * Checks which folder ChooseUnpackFolder picks and what ReleaseUnpackFolder leaves behind. The
 * fixture makes program, tmp and runtime folders in a scratch directory and passes the chooser an
 * UnpackFolderSystem whose callbacks stand in for the host. The tests walk down the order of
 * preference: the program folder, a corvane folder in the runtime folder, one named after the user
 * id in the temporary folder, and last an empty path with the reason in why. The folders are real,
 * so links, modes and owners are tested on the file system itself.
 */
#include "app/UnpackFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// CI runs as root and may write anywhere, so the system is played here.
class UnpackFolderChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(root_ / "program");
        fs::create_directories(root_ / "tmp");
        fs::create_directories(root_ / "runtime");
        // Set explicitly because create_directories leaves the mode to the umask: 022 would give
        // 0755 instead of 0700.
        fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }

    // Builds the pretended host. Only root_/program answers with programWritable, and nullopt for
    // runtime stands for an unset variable. The first callback captures this, so the result must
    // not outlive the fixture.
    UnpackFolderSystem System(bool programWritable, std::optional<std::string> runtime)
    {
        UnpackFolderSystem system;
        system.OwnAndWritable = [this, programWritable](const fs::path& folder) {
            // A comparison of path text, not of files: root_/program with a trailing slash would
            // count as another folder and be reported writable.
            return programWritable || folder != root_ / "program";
        };
        system.Environment = [runtime](const char* name) -> std::optional<std::string> {
            if (std::string(name) == "XDG_RUNTIME_DIR")
                return runtime;
            // Other variables read as unset, so settings of the machine running the test do not
            // come in through this callback.
            return std::nullopt;
        };
        system.TempFolder = root_ / "tmp";
        return system;
    }

    // Uses lstat, so a link fails even if the folder behind it has the right mode. The mask keeps
    // the nine permission bits: 0755 fails, 0700 passes.
    static bool PrivateMode(const fs::path& folder)
    {
        struct stat info {};
        return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 0777) == 0700;
    }

    // Must be declared before root_, which is initialised from it.
    test::ScratchFolder scratch_;
    const fs::path root_ = scratch_.Path();
};

// The runtime folder is usable too, so this also shows that the program folder comes first. It was
// there before the run, hence RemoveWhenEmpty stays false.
TEST_F(UnpackFolderChoice, AWritableProgramFolderIsUsedAsItIs)
{
    std::string why;
    const UnpackFolder folder = ChooseUnpackFolder(root_ / "program", System(true, (root_ / "runtime").string()), why);
    EXPECT_EQ(folder.Path, root_ / "program");
    EXPECT_FALSE(folder.RemoveWhenEmpty);
}

TEST_F(UnpackFolderChoice, NothingIsWrittenWherePackagesAndInstallsPutProgramsWhoeverRunsTheGame)
{
    struct Case {
        const char* Folder;
        bool Installed;
    };
    // The system prefixes count as whole leading components once ".." is resolved: "/usr/../home"
    // leaves /usr, "/home/player/usr" has it in the wrong place, and "/usrlocal" merely begins
    // with the same letters.
    const Case cases[] = {
        {"/usr/lib/x86_64-linux-gnu/corvane/", true},
        {"/usr/local/lib/corvane", true},
        {"/usr/games", true},
        {"/opt/corvane/", true},
        {"/usr/../home/player/corvane/", false},
        {"/home/player/usr/corvane/", false},
        {"/usrlocal/corvane", false},
        {"/srv/games/corvane/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        EXPECT_EQ(InstalledLocation(c.Folder), c.Installed);
        // Writable as it is for root, yet only the other folders are used.
        UnpackFolderSystem system = System(true, (root_ / "runtime").string());
        std::string why;
        const UnpackFolder folder = ChooseUnpackFolder(c.Folder, system, why);
        // Paths compare by their text, so a folder that is used must come back exactly as given,
        // including its ".." and trailing slash.
        EXPECT_EQ(folder.Path, c.Installed ? root_ / "runtime" / "corvane" : fs::path(c.Folder)) << why;
    }
}

TEST_F(UnpackFolderChoice, OnlyAFolderOfTheUsersOwnThatItMayWriteIsTheUsers)
{
    // Only the real OwnAndWritable is borrowed below. Environment and temporary folder stay
    // pretended, so a refusal leads to the scratch runtime folder.
    const UnpackFolderSystem real = RealUnpackFolderSystem();
    const fs::path folder = root_ / "program";
    struct Case {
        const char* Label;
        std::function<bool()> Prepare; // false: cannot be set up here
        bool Own;
    };
    const Case cases[] = {
        {"its own folder", [] { return true; }, true},
        {"read-only", [&] {
             // Mode 0500. Root can write there all the same, so under root the expected refusal
             // cannot come from a write attempt alone.
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
             return true;
         }, false},
        {"a link to its own folder", [&] {
             // The link leads to a folder that would pass by itself, so the refusal has to come
             // from the link.
             fs::rename(folder, root_ / "real");
             fs::create_directory_symlink(root_ / "real", folder);
             return true;
         }, false},
        {"owned by another user", [&] {
             // Only root can give a folder away. For other users, or without a "nobody" account,
             // this returns false and the case is skipped; the null test must come before the
             // entry is read.
             const passwd* nobody = getpwnam("nobody");
             return geteuid() == 0 && nobody != nullptr && chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Each case starts from a fresh folder. remove deletes a link but not its target, so the
        // renamed folder needs its own removal.
        fs::remove(folder);
        fs::remove_all(root_ / "real");
        fs::create_directory(folder);
        if (!c.Prepare())
            continue;
        UnpackFolderSystem system = System(true, (root_ / "runtime").string());
        system.OwnAndWritable = real.OwnAndWritable;
        std::string why;
        EXPECT_EQ(ChooseUnpackFolder(folder, system, why).Path, c.Own ? folder : root_ / "runtime" / "corvane");
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }
}

// SetUp makes no corvane folder, so the chooser has to create it with mode 0700, and the second
// call has to accept the one that already exists.
TEST_F(UnpackFolderChoice, AnInstalledGameUsesAPrivateFolderInTheRuntimeFolder)
{
    std::string why;
    const UnpackFolder folder =
        ChooseUnpackFolder(root_ / "program", System(false, (root_ / "runtime").string()), why);
    EXPECT_EQ(folder.Path, root_ / "runtime" / "corvane");
    EXPECT_TRUE(PrivateMode(folder.Path));
    EXPECT_TRUE(folder.RemoveWhenEmpty);
    // A second start finds it again.
    EXPECT_EQ(ChooseUnpackFolder(root_ / "program", System(false, (root_ / "runtime").string()), why).Path,
              folder.Path);
}

TEST_F(UnpackFolderChoice, WithoutAUsableRuntimeFolderTheUsersTemporaryFolderIsUsed)
{
    // The very path the chooser would use in the runtime folder, occupied beforehand by the last
    // two cases.
    const fs::path planted = root_ / "runtime" / "corvane";
    struct Case {
        const char* Label;
        std::optional<std::string> Runtime;
        std::function<void()> Prepare;
    };
    const Case cases[] = {
        {"no runtime folder", std::nullopt, [] {}},
        {"a relative runtime folder", std::string("runtime"), [] {}},
        {"a link planted in its place", (root_ / "runtime").string(),
         [&] { fs::create_directory_symlink(root_ / "tmp", planted); }},
        {"a folder others may enter", (root_ / "runtime").string(),
         [&] {
             fs::create_directory(planted);
             // Mode 0755, set outright so that the umask has no say in the case.
             fs::permissions(planted, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec,
                             fs::perm_options::replace);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Without this the last case would meet the link of the case before, and its mode change
        // would go through the link to tmp.
        fs::remove_all(planted);
        c.Prepare();
        std::string why;
        const UnpackFolder folder = ChooseUnpackFolder(root_ / "program", System(false, c.Runtime), why);
        // Ends the test here, since the steps below would otherwise work on an empty path.
        ASSERT_FALSE(folder.Path.empty()) << why;
        // User 1000 gets tmp/corvane-1000 and root tmp/corvane-0, so users sharing a temporary
        // folder do not meet in one name.
        EXPECT_EQ(folder.Path, root_ / "tmp" / ("corvane-" + std::to_string(geteuid())));
        EXPECT_TRUE(PrivateMode(folder.Path));
        EXPECT_TRUE(folder.RemoveWhenEmpty);
        // The next start finds the same folder, and what a crash left in it.
        EXPECT_EQ(ChooseUnpackFolder(root_ / "program", System(false, c.Runtime), why).Path, folder.Path);
        // One release is enough after two choices: being empty decides, not a count of users.
        ReleaseUnpackFolder(folder);
        EXPECT_FALSE(fs::exists(folder.Path)) << "an empty private folder is removed";
    }
}

TEST_F(UnpackFolderChoice, AFolderMadeForTheRunIsKeptWhileSomethingIsInIt)
{
    std::string why;
    const UnpackFolder folder = ChooseUnpackFolder(root_ / "program", System(false, std::nullopt), why);
    // Has to hold first; with the flag false the folder would stay for another reason and the test
    // would prove nothing.
    ASSERT_TRUE(folder.RemoveWhenEmpty);
    fs::create_directory(folder.Path / "res");
    ReleaseUnpackFolder(folder);
    EXPECT_TRUE(fs::exists(folder.Path / "res"));
}

TEST_F(UnpackFolderChoice, APlantedTemporaryFolderIsRefused)
{
    const fs::path planted = root_ / "tmp" / ("corvane-" + std::to_string(geteuid()));
    // The link points to the runtime folder, which is the user's own with mode 0700, so a check
    // that followed it would be satisfied. The second plant is a real folder with mode 0777.
    const std::function<void()> plants[] = {
        [&] { fs::create_directory_symlink(root_ / "runtime", planted); },
        [&] {
            fs::create_directory(planted);
            fs::permissions(planted, fs::perms::all, fs::perm_options::replace);
        },
    };
    for (const auto& plant : plants) {
        fs::remove_all(planted);
        plant();
        std::string why;
        // The temporary folder is the last resort, so a refusal there leaves an empty path, and
        // why must name the folder in the way.
        EXPECT_TRUE(ChooseUnpackFolder(root_ / "program", System(false, std::nullopt), why).Path.empty());
        EXPECT_NE(why.find(planted.string()), std::string::npos) << why;
    }
    fs::remove_all(planted);
}

TEST_F(UnpackFolderChoice, NoFolderAtAllSaysWhy)
{
    UnpackFolderSystem system = System(false, std::nullopt);
    // Never created, and the chooser is expected not to create it either: a missing temporary
    // folder is a failure to report.
    system.TempFolder = root_ / "no-such-folder";
    std::string why;
    const UnpackFolder folder = ChooseUnpackFolder(root_ / "program", system, why);
    EXPECT_TRUE(folder.Path.empty());
    EXPECT_NE(why.find("no-such-folder"), std::string::npos) << why;
}

} // namespace
} // namespace corvane
