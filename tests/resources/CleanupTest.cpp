/*
 * Deletion of an unpacked resource tree is run here against real folders and links, and checked by
 * what is left on disk. The fixture's scratch folder plays the program folder. A test plants files
 * in it, calls Delete, which hands that folder and Names to DeleteUnpackedResources, then compares
 * listings of the tree with what should remain. A sibling folder "outside" is listed before and
 * after, to catch a deletion that follows a link. The Foreign table holds things that must stop
 * the whole deletion, and its test gives every row a new game folder.
 */
#include "resources/Cleanup.h"
#include "resources/AppPath.h"

#include "tests/resources/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// What the archive of these tests writes.
const TreeNames Names = NamesOf({"Sounds/CARD_FLIP.WAV", "Sounds/SIGN1.WAV", "Royal/2C.BMP", "Royal/3C.BMP",
                                 "Royal/4C.BMP", "Bitmaps/Back_800x600.bmp", "Bitmaps/mouse.bmp"});

// Listings of "outside" must be taken after MakeOutside and before Delete, or the later comparison
// proves nothing.
class CleanupTest : public ::testing::Test {
protected:
    void File(const std::string& relative, const std::string& text = "x")
    {
        // Parent folders are made first, so a test can plant a deep path in one call.
        fs::create_directories((dir_ / relative).parent_path());
        WriteBytes(dir_ / relative, TextBytes(text));
    }

    // Files and folders outside "res" that no clean-up may touch.
    void MakeOutside()
    {
        // Shares its first three letters with "res" and must stay, so a match on the bare prefix
        // would show up.
        File("res126.pak");
        File("outside/victim.txt", "precious");
        // Has the same relative path as the marker, so a link to "outside" passes for an unpacked
        // tree, and following it would delete this file.
        File("outside/Sounds/CARD_FLIP.WAV", "not ours");
    }

    std::vector<std::string> OutsideListing() const { return TreeListing(dir_ / "outside"); }

    CleanupResult Delete(bool force = false) { return DeleteUnpackedResources(dir_.Path(), Names, force); }

    ScratchFolder dir_;
};

TEST_F(CleanupTest, WithoutMarkerFileAndNotForcedNothingIsDone)
{
    // A card without Sounds/CARD_FLIP.WAV: the tree is there, but its marker is not.
    File("res/Royal/2C.BMP");
    const CleanupResult r = Delete();
    EXPECT_FALSE(r.Ran);
    EXPECT_TRUE(fs::exists(dir_ / "res/Royal/2C.BMP"));

    // The same tree goes once forced, so it was the missing marker that held back the first call.
    EXPECT_TRUE(Delete(true).Ran);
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
    // No entry of Names lies in this folder, yet it must count as the game's own; the equally
    // empty RES/Other in the Foreign table must not.
    fs::create_directories(dir_ / "RES/fntFonts");

    const CleanupResult r = Delete();
    EXPECT_TRUE(r.Ran);
    // The message is evaluated on failure alone, so front() is not reached when the check passes.
    EXPECT_TRUE(r.Complete()) << r.Left.front();
    EXPECT_EQ(TreeListing(dir_.Path()), (std::vector<std::string>{"outside", "outside/Sounds",
                                                                  "outside/Sounds/CARD_FLIP.WAV",
                                                                  "outside/victim.txt", "res126.pak"}));
    EXPECT_EQ(OutsideListing(), outside);
}

TEST_F(CleanupTest, LinksWhereTheGameWritesAreRemovedAsLinks)
{
    MakeOutside();
    const auto outside = OutsideListing();
    File("res/Sounds/CARD_FLIP.WAV");
    // The four links stand where Names expects a sound, a whole folder and two cards. Their
    // targets are a file, a folder, a folder again, and nothing.
    fs::create_symlink(dir_ / "outside/victim.txt", dir_ / "res/Sounds/SIGN1.WAV");
    fs::create_symlink(dir_ / "outside", dir_ / "res/Bitmaps");
    fs::create_directories(dir_ / "res/Royal");
    fs::create_symlink(dir_ / "outside", dir_ / "res/Royal/3C.BMP");
    // A dangling link: exists() follows it and answers false, so code relying on that would leave
    // it behind and "res" could not be emptied.
    fs::create_symlink(dir_ / "gone", dir_ / "res/Royal/4C.BMP");

    const CleanupResult r = Delete();
    EXPECT_TRUE(r.Complete()) << r.Left.front();
    // symlink_status looks at the entry itself, so a leftover link counts as present even if its
    // target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "res")));
    EXPECT_EQ(OutsideListing(), outside);
    EXPECT_EQ(ReadBytes(dir_ / "outside/victim.txt"), TextBytes("precious"));
}

TEST_F(CleanupTest, ResThatIsALinkIsRemovedAsALink)
{
    MakeOutside();
    const auto outside = OutsideListing();
    fs::create_symlink(dir_ / "outside", dir_ / "res");

    const CleanupResult r = Delete(); // the marker is seen through the link
    EXPECT_TRUE(r.Ran);
    EXPECT_TRUE(r.Complete());
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "res")));
    EXPECT_EQ(OutsideListing(), outside);
}

TEST_F(CleanupTest, StagingAndRetiredFoldersGoWholeWithTheTreeAndNoRetiredNameStays)
{
    MakeOutside();
    File("res/Sounds/CARD_FLIP.WAV");
    File("res/Royal/2C.BMP");
    File("res.partial-AbC123/Royal/3C.BMP");
    // Neither this path nor notes.txt below is in Names. Inside a staging or retired folder that
    // does not matter, while the same notes.txt in RES stops everything.
    File("res.partial-AbC123/Royal/deeper/any.bmp");
    File("res.dying-XyZ789/Sounds/SIGN1.WAV");
    File("res.dying-XyZ789/notes.txt");
    // Removing the retired folder whole must still unlink this entry and not descend into
    // "outside".
    fs::create_symlink(dir_ / "outside", dir_ / "res.dying-XyZ789/Bitmaps");
    fs::create_directories(dir_ / "res.dying-Empty0");
    const auto outside = OutsideListing();

    const CleanupResult r = Delete();
    EXPECT_TRUE(r.Complete()) << r.Left.front();
    EXPECT_EQ(TreeListing(dir_.Path()), (std::vector<std::string>{"outside", "outside/Sounds",
                                                                  "outside/Sounds/CARD_FLIP.WAV",
                                                                  "outside/victim.txt", "res126.pak"}));
    EXPECT_EQ(OutsideListing(), outside);
}

// One obstacle for the deletion. Plant is called after the ordinary tree exists and gets the game
// folder and the folder that links may point to.
struct InTheWay {
    const char* Label;
    const char* Named; // what the report must name, relative to the program folder
    std::function<void(const fs::path& game, const fs::path& outside)> Plant;
};

// Does the work of the fixture's File for any folder, since the table's captureless lambdas have
// no fixture to call.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    WriteBytes(path, TextBytes(text));
}

const InTheWay Foreign[] = {
    {"a file of the user's in the tree", "RES/notes.txt", [](const fs::path& g, const fs::path&) {
         Write(g / "RES/notes.txt", "mine");
     }},
    {"a sound of the user's", "RES/Sounds/mysong.wav", [](const fs::path& g, const fs::path&) {
         Write(g / "RES/Sounds/mysong.wav", "mine");
     }},
    {"a folder inside a resource folder", "RES/Sounds/deeper",
     [](const fs::path& g, const fs::path&) { Write(g / "RES/Sounds/deeper/keep.wav", "mine"); }},
    {"a folder the game does not make", "RES/Other", [](const fs::path& g, const fs::path&) {
         fs::create_directories(g / "RES/Other");
     }},
    {"a full folder where a card belongs", "RES/Royal/2C.BMP",
     [](const fs::path& g, const fs::path&) { Write(g / "RES/Royal/2C.BMP/inner.txt", "mine"); }},
    {"a file where a resource folder belongs", "RES/Bitmaps",
     [](const fs::path& g, const fs::path&) { Write(g / "RES/Bitmaps", "mine"); }},
    {"a link of a name the game never writes", "RES/Sounds/link.wav",
     [](const fs::path& g, const fs::path& o) { fs::create_symlink(o / "victim.txt", g / "RES/Sounds/link.wav"); }},
    {"a link to a folder beside the resource folders", "RES/planted",
     [](const fs::path& g, const fs::path& o) { fs::create_directory_symlink(o, g / "RES/planted"); }},
    {"a file named like a staging folder", "res.partial-notes",
     [](const fs::path& g, const fs::path&) { Write(g / "res.partial-notes", "mine"); }},
};

// The check has to cover the tree and its sibling folders before the first removal, because one
// foreign entry must leave the listing exactly as it was.
TEST_F(CleanupTest, AnythingTheGameNeverWritesStopsTheDeletionAndNothingAtAllIsDeleted)
{
    for (const InTheWay& c : Foreign) {
        SCOPED_TRACE(c.Label);
        ScratchFolder game;
        Write(game / "RES/Sounds/CARD_FLIP.WAV", "flip");
        Write(game / "RES/Royal/3C.BMP", "three");
        // Would be deleted without regard to its contents, so its survival shows that nothing was
        // removed before the obstacle was found.
        Write(game / "res.partial-XyZ789/Royal/4C.BMP", "four");
        fs::create_directories(dir_ / "outside");
        Write(dir_ / "outside/victim.txt", "precious");
        c.Plant(game.Path(), dir_ / "outside");
        // Taken after Plant, so the obstacle itself is part of what must survive.
        const auto before = TreeListing(game.Path());

        // Forced, to show that force replaces the marker but does not override foreign entries.
        const CleanupResult r = DeleteUnpackedResources(game.Path(), Names, true);
        ASSERT_FALSE(r.Complete());
        EXPECT_EQ(TreeListing(game.Path()), before);
        // The space added below ends the path: a line about RES/Royal/2C.BMP/inner.txt does not
        // pass for one about RES/Royal/2C.BMP.
        const std::string named = (game.Path() / c.Named).string();
        EXPECT_TRUE(std::any_of(r.Left.begin(), r.Left.end(),
                                [&](const std::string& line) { return line.starts_with(named + " "); }))
            << r.Left.front();
        EXPECT_EQ(ReadBytes(dir_ / "outside/victim.txt"), TextBytes("precious"));
        fs::remove_all(dir_ / "outside");
    }
}

TEST(AppPathTest, IsTheFolderOfTheRunningProgramWithATrailingSlash)
{
    const std::string path = AppPath().string();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    // equivalent compares file identity and not spelling, so links in the path do no harm. The
    // test program must keep this file name, or the check fails.
    EXPECT_TRUE(fs::equivalent(fs::path(path) / "corvane_resources_tests", "/proc/self/exe"));
}

} // namespace
} // namespace corvane::test
