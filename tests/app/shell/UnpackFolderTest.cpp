#include "app/UnpackFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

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
        fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }

    UnpackFolderSystem System(bool programWritable, std::optional<std::string> runtime)
    {
        UnpackFolderSystem system;
        system.Writable = [this, programWritable](const fs::path& folder) {
            return programWritable || folder != root_ / "program";
        };
        system.Environment = [runtime](const char* name) -> std::optional<std::string> {
            if (std::string(name) == "XDG_RUNTIME_DIR")
                return runtime;
            return std::nullopt;
        };
        system.TempFolder = root_ / "tmp";
        return system;
    }

    static bool PrivateMode(const fs::path& folder)
    {
        struct stat info {};
        return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 0777) == 0700;
    }

    test::ScratchFolder scratch_;
    const fs::path root_ = scratch_.Path();
};

TEST_F(UnpackFolderChoice, AWritableProgramFolderIsUsedAsItIs)
{
    std::string why;
    const UnpackFolder folder = ChooseUnpackFolder(root_ / "program", System(true, (root_ / "runtime").string()), why);
    EXPECT_EQ(folder.Path, root_ / "program");
    EXPECT_FALSE(folder.RemoveWhenEmpty);
}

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
             fs::permissions(planted, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec,
                             fs::perm_options::replace);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::remove_all(planted);
        c.Prepare();
        std::string why;
        const UnpackFolder folder = ChooseUnpackFolder(root_ / "program", System(false, c.Runtime), why);
        ASSERT_FALSE(folder.Path.empty()) << why;
        EXPECT_EQ(folder.Path, root_ / "tmp" / ("corvane-" + std::to_string(geteuid())));
        EXPECT_TRUE(PrivateMode(folder.Path));
        EXPECT_TRUE(folder.RemoveWhenEmpty);
        // The next start finds the same folder, and what a crash left in it.
        EXPECT_EQ(ChooseUnpackFolder(root_ / "program", System(false, c.Runtime), why).Path, folder.Path);
        ReleaseUnpackFolder(folder);
        EXPECT_FALSE(fs::exists(folder.Path)) << "an empty private folder is removed";
    }
}

TEST_F(UnpackFolderChoice, AFolderMadeForTheRunIsKeptWhileSomethingIsInIt)
{
    std::string why;
    const UnpackFolder folder = ChooseUnpackFolder(root_ / "program", System(false, std::nullopt), why);
    ASSERT_TRUE(folder.RemoveWhenEmpty);
    fs::create_directory(folder.Path / "res");
    ReleaseUnpackFolder(folder);
    EXPECT_TRUE(fs::exists(folder.Path / "res"));
}

TEST_F(UnpackFolderChoice, APlantedTemporaryFolderIsRefused)
{
    const fs::path planted = root_ / "tmp" / ("corvane-" + std::to_string(geteuid()));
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
        EXPECT_TRUE(ChooseUnpackFolder(root_ / "program", System(false, std::nullopt), why).Path.empty());
        EXPECT_NE(why.find(planted.string()), std::string::npos) << why;
    }
    fs::remove_all(planted);
}

TEST_F(UnpackFolderChoice, NoFolderAtAllSaysWhy)
{
    UnpackFolderSystem system = System(false, std::nullopt);
    system.TempFolder = root_ / "no-such-folder";
    std::string why;
    const UnpackFolder folder = ChooseUnpackFolder(root_ / "program", system, why);
    EXPECT_TRUE(folder.Path.empty());
    EXPECT_NE(why.find("no-such-folder"), std::string::npos) << why;
}

} // namespace
} // namespace corvane
