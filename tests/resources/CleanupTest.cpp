#include "resources/Cleanup.h"
#include "resources/AppPath.h"

#include "tests/resources/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

class CleanupTest : public ::testing::Test {
protected:
    void File(const std::string& relative, const std::string& text = "x")
    {
        fs::create_directories((dir_ / relative).parent_path());
        WriteBytes(dir_ / relative, TextBytes(text));
    }

    // Files and folders outside "res" that no clean-up may touch.
    void MakeOutside()
    {
        File("res126.pak");
        File("outside/victim.txt", "precious");
        File("outside/Sounds/CARD_FLIP.WAV", "not ours");
    }

    std::vector<std::string> OutsideListing() const { return TreeListing(dir_ / "outside"); }

    ScratchFolder dir_;
};

TEST_F(CleanupTest, WithoutMarkerFileAndNotForcedNothingIsDone)
{
    File("res/Royal/2C.BMP");
    const CleanupResult r = DeleteUnpackedResources(dir_.Path());
    EXPECT_FALSE(r.Ran);
    EXPECT_TRUE(fs::exists(dir_ / "res/Royal/2C.BMP"));

    EXPECT_TRUE(DeleteUnpackedResources(dir_.Path(), true).Ran);
    EXPECT_FALSE(fs::exists(dir_ / "res"));
}

TEST_F(CleanupTest, TreeFoundByItsMarkerInAnyLetterCaseIsRemoved)
{
    MakeOutside();
    const auto outside = OutsideListing();
    File("RES/SOUNDS/card_flip.wav");
    File("RES/SOUNDS/SIGN1.WAV");
    File("RES/royal/2C.BMP");
    File("RES/Bitmaps/Back_800x600.bmp");
    fs::create_directories(dir_ / "RES/fntFonts");

    const CleanupResult r = DeleteUnpackedResources(dir_.Path());
    EXPECT_TRUE(r.Ran);
    EXPECT_TRUE(r.Complete()) << r.Left.front();
    EXPECT_FALSE(fs::exists(dir_ / "RES"));
    EXPECT_EQ(OutsideListing(), outside);
    EXPECT_TRUE(fs::exists(dir_ / "res126.pak"));
}

TEST_F(CleanupTest, SymbolicLinksInTheTreeAreRemovedAsLinks)
{
    MakeOutside();
    const auto outside = OutsideListing();
    File("res/Sounds/CARD_FLIP.WAV");
    fs::create_symlink(dir_ / "outside/victim.txt", dir_ / "res/Sounds/link.wav");
    fs::create_symlink(dir_ / "outside", dir_ / "res/Bitmaps");
    fs::create_symlink(dir_ / "outside", dir_ / "res/planted");
    fs::create_directories(dir_ / "res/Royal");
    fs::create_symlink(dir_ / "outside", dir_ / "res/Royal/folder-link");
    fs::create_symlink(dir_ / "gone", dir_ / "res/Royal/dangling");

    const CleanupResult r = DeleteUnpackedResources(dir_.Path());
    EXPECT_TRUE(r.Complete()) << r.Left.front();
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "res")));
    EXPECT_EQ(OutsideListing(), outside);
    EXPECT_EQ(ReadBytes(dir_ / "outside/victim.txt"), TextBytes("precious"));
}

TEST_F(CleanupTest, ResThatIsALinkIsRemovedAsALink)
{
    MakeOutside();
    const auto outside = OutsideListing();
    fs::create_symlink(dir_ / "outside", dir_ / "res");

    const CleanupResult r = DeleteUnpackedResources(dir_.Path()); // the marker is seen through the link
    EXPECT_TRUE(r.Ran);
    EXPECT_TRUE(r.Complete());
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "res")));
    EXPECT_EQ(OutsideListing(), outside);
}

TEST_F(CleanupTest, WhatTheUnpackerNeverWritesIsLeftAndReported)
{
    File("res/Sounds/CARD_FLIP.WAV");
    File("res/Sounds/deeper/keep.wav");
    File("res/notes.txt");
    File("res/Other/keep.bmp");

    const CleanupResult r = DeleteUnpackedResources(dir_.Path());
    EXPECT_FALSE(r.Complete());
    EXPECT_FALSE(fs::exists(dir_ / "res/Sounds/CARD_FLIP.WAV"));
    EXPECT_EQ(TreeListing(dir_ / "res"),
              (std::vector<std::string>{"Other", "Other/keep.bmp", "Sounds", "Sounds/deeper", "Sounds/deeper/keep.wav",
                                        "notes.txt"}));
    const auto mentions = [&](const std::string& what) {
        return std::any_of(r.Left.begin(), r.Left.end(),
                           [&](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("deeper"));
    EXPECT_TRUE(mentions("notes.txt"));
    EXPECT_TRUE(mentions("Other"));
}

TEST(AppPathTest, IsTheFolderOfTheRunningProgramWithATrailingSlash)
{
    const std::string path = AppPath().string();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    EXPECT_TRUE(fs::equivalent(fs::path(path) / "corvane_resources_tests", "/proc/self/exe"));
}

} // namespace
} // namespace corvane::test
