// The unpack against a tree changed under it or planted before it: folders
// exchanged for links mid-unpack, markers that are not files, hard links and
// letter-case variants of "res". Nothing outside the tree may change.

#include "resources/Cleanup.h"
#include "resources/Unpack.h"

#include "tests/resources/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// The smallest archive that puts a file in each of four folders. The marker entry writes nothing.
// CARD_FLIP.WAV is needed, because a tree without it does not count as unpacked.
const std::vector<NamedData> SmallGame = {
    {"dumm126", {}},
    {"XntFonts_fntDigit.bmp", TextBytes("font")},
    {"Xounds_CARD_FLIP.WAV", TextBytes("flip")},
    {"Xitmaps_mouse.bmp", TextBytes("mouse")},
    {"Xoyal_S_cardback.bmp", TextBytes("back")},
    {"Xoyal_2C.BMP", TextBytes("two")},
};

// In the byte order TreeListing sorts by, so capitals come before "fntFonts". Master is created
// even though no entry goes there.
const std::vector<std::string> SmallGameTree = {
    "Bitmaps", "Bitmaps/mouse.bmp", "Master", "Royal", "Royal/2C.BMP", "Royal/S_cardback.bmp",
    "Sounds",  "Sounds/CARD_FLIP.WAV", "fntFonts", "fntFonts/fntDigit.bmp",
};

// Keeps a game folder and an "outside" folder side by side in one scratch folder. Tests plant
// links from the first to the second, run the unpack, and then compare the second with its state
// at the start.
class StagedUnpack : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir_ / "game");
        WriteBytes(Game() / "res126.pak", ArchiveBytes(SmallGame));
        fs::create_directories(dir_ / "outside/inner");
        WriteBytes(dir_ / "outside/victim.bmp", TextBytes("precious"));
        WriteBytes(dir_ / "outside/inner/card.bmp", TextBytes("keep"));
        // Taken last, once the outside files are in place, as the reference for
        // ExpectOutsideUnchanged.
        outside_ = Snapshot(dir_ / "outside");
    }

    fs::path Game() const { return dir_ / "game"; }

    // The observer is called at steps of the unpack, which lets a test change the tree while the
    // work is under way.
    UnpackResult Unpack(const UnpackObserver& observer = {})
    {
        return UnpackResources(Game(), PakFileName, warnings_, observer);
    }

    // Every file under root with its bytes.
    static std::vector<std::pair<std::string, Bytes>> Snapshot(const fs::path& root)
    {
        std::vector<std::pair<std::string, Bytes>> files;
        // symlink_status does not follow links, so only true regular files are read. Links,
        // folders, FIFOs and sockets are recorded by name with no bytes, and a FIFO is never
        // opened, which could block.
        for (const std::string& name : TreeListing(root))
            files.emplace_back(name, fs::is_regular_file(fs::symlink_status(root / name)) ? ReadBytes(root / name)
                                                                                         : Bytes{});
        return files;
    }

    void ExpectOutsideUnchanged() const { EXPECT_EQ(Snapshot(dir_ / "outside"), outside_); }

    // Only the prefix of the staging folder's name is known beforehand, so the folder is found by
    // looking for it. Returns an empty string if there is none.
    std::string StagingName() const
    {
        for (const auto& e : fs::directory_iterator(Game()))
            if (e.path().filename().string().starts_with(StagingPrefix))
                return e.path().filename().string();
        return {};
    }

    // Lists the top level only, to show what an unpack or clean-up leaves beside the archive.
    // Sorted because directory iteration has no fixed order.
    std::vector<std::string> GameListing() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Game()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder dir_;
    std::ostringstream warnings_;
    std::vector<std::pair<std::string, Bytes>> outside_;
};

// Swaps two paths in one atomic step, so neither name is missing in between. Both must exist on
// the same file system. A failed ASSERT leaves this function only, not the calling test.
void Exchange(const fs::path& a, const fs::path& b)
{
    ASSERT_EQ(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE), 0) << a;
}

struct ExchangeCase {
    const char* Label;
    const char* Folder; // inside the staging folder; empty: the staging folder itself
};

TEST_F(StagedUnpack, AFolderExchangedForALinkMidUnpackWritesAndDeletesNothingOutside)
{
    const ExchangeCase cases[] = {{"the card folder", "Royal"}, {"the sound folder", "Sounds"}, {"the tree", ""}};
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.Label);
        const fs::path link = dir_ / "link";
        // Removes the link itself, not the folder it points to, so each case starts with a fresh
        // link.
        fs::remove_all(link);
        fs::create_directory_symlink(dir_ / "outside", link);
        bool exchanged = false;
        const UnpackResult r = Unpack([&](UnpackStep step, std::int32_t) {
            // Acts on the first written entry only. A second exchange at the next entry would put
            // the real folder back and undo the change being tested.
            if (step != UnpackStep::EntryWritten || exchanged)
                return;
            exchanged = true;
            Exchange(Game() / StagingName() / c.Folder, link);
        });
        ASSERT_TRUE(exchanged);
        ASSERT_EQ(r.Outcome, UnpackOutcome::Failed);
        // The failure has to be the one for a changed tree, not a chance write error.
        EXPECT_EQ(r.Report->Number, static_cast<std::int32_t>(ResourceError::TreeChanged)) << r.Report->Text;
        ExpectOutsideUnchanged();
        EXPECT_EQ(GameListing(), std::vector<std::string>{"res126.pak"});
        // After the exchange the real folder stands at link, outside the game folder, so the
        // unpack's own clean-up must leave something there.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)) || fs::is_directory(fs::symlink_status(link)));
        fs::remove_all(link);
    }
    // The next start unpacks as if nothing had happened.
    ASSERT_EQ(Unpack().Outcome, UnpackOutcome::Unpacked);
    EXPECT_EQ(TreeListing(Game() / "res"), SmallGameTree);
}

// Binding creates the socket's file, and closing the descriptor leaves that file in place.
void MakeSocket(const fs::path& path)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that did not fit with its ending NUL would be cut short, and the socket would be made
    // under another name.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(s);
}

// Plant creates one kind of object at the given path; the link cases use the second path as their
// target.
struct PlantCase {
    const char* Label;
    std::function<void(const fs::path& at, const fs::path& outside)> Plant;
};

const PlantCase NotAFile[] = {
    {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    {"a socket", [](const fs::path& at, const fs::path&) { MakeSocket(at); }},
    {"a link to a file", [](const fs::path& at, const fs::path& o) { fs::create_symlink(o / "victim.bmp", at); }},
    {"a link to a folder", [](const fs::path& at, const fs::path& o) { fs::create_directory_symlink(o, at); }},
};

// The object is planted where the marker file belongs, in lower case because the marker is found
// whatever its letter case. The unpack must then build the whole tree instead of reporting
// AlreadyUnpacked.
TEST_F(StagedUnpack, AMarkerThatIsNotARegularFileIsNoMarkerAndTheTreeIsMadeAfresh)
{
    for (const PlantCase& c : NotAFile) {
        SCOPED_TRACE(c.Label);
        fs::create_directories(Game() / "res/sounds");
        fs::create_directories(Game() / "res/Royal");
        c.Plant(Game() / "res/sounds/card_flip.wav", dir_ / "outside");
        const UnpackResult r = Unpack();
        ASSERT_EQ(r.Outcome, UnpackOutcome::Unpacked) << (r.Report ? r.Report->Text : "");
        EXPECT_EQ(TreeListing(Game() / "res"), SmallGameTree);
        EXPECT_EQ(ReadBytes(Game() / "res/Sounds/CARD_FLIP.WAV"), TextBytes("flip"));
        ExpectOutsideUnchanged();
        // Also resets the game folder to the archive alone, so the next case starts from the same
        // state.
        EXPECT_TRUE(DeleteUnpackedResources(Game(), r.Names).Complete());
        EXPECT_EQ(GameListing(), std::vector<std::string>{"res126.pak"});
    }
}

TEST_F(StagedUnpack, WhatStandsWhereTheTreeBelongsIsRemovedAsItIs)
{
    for (const PlantCase& c : NotAFile) {
        // The tree's own name, a letter-case variant of it, and a name like that of a staging
        // folder left by an earlier run. All three must be gone afterwards, with one new "res" in
        // their place.
        for (const char* name : {"res", "RES", "res.partial-AbC123"}) {
            SCOPED_TRACE(std::string(c.Label) + " named " + name);
            c.Plant(Game() / name, dir_ / "outside");
            const UnpackResult r = Unpack();
            ASSERT_EQ(r.Outcome, UnpackOutcome::Unpacked) << (r.Report ? r.Report->Text : "");
            EXPECT_EQ(GameListing(), (std::vector<std::string>{"res", "res126.pak"}));
            EXPECT_EQ(TreeListing(Game() / "res"), SmallGameTree);
            ExpectOutsideUnchanged();
            EXPECT_TRUE(DeleteUnpackedResources(Game(), r.Names).Complete());
        }
    }
}

// A hard link is the same file under a second name, so opening it for writing would change the
// victim's bytes. The old names have to be removed and new files made.
TEST_F(StagedUnpack, HardLinksInPlantedCaseVariantsLeaveTheOutsideFileUnchanged)
{
    const fs::path victim = dir_ / "outside/victim.bmp";
    fs::create_directories(Game() / "RES/Royal");
    fs::create_directories(Game() / "Res/Royal");
    fs::create_directories(Game() / "res/Bitmaps");
    fs::create_hard_link(victim, Game() / "Res/Royal/S_cardback.bmp");
    fs::create_hard_link(victim, Game() / "RES/Royal/2C.BMP");
    fs::create_hard_link(victim, Game() / "res/Bitmaps/mouse.bmp");

    ASSERT_EQ(Unpack().Outcome, UnpackOutcome::Unpacked);
    EXPECT_EQ(GameListing(), (std::vector<std::string>{"res", "res126.pak"}));
    EXPECT_EQ(ReadBytes(Game() / "res/Royal/S_cardback.bmp"), TextBytes("back"));
    EXPECT_EQ(ReadBytes(Game() / "res/Bitmaps/mouse.bmp"), TextBytes("mouse"));
    ExpectOutsideUnchanged();
    // The three planted names are gone and only the victim's own is left.
    EXPECT_EQ(fs::hard_link_count(victim), 1u);
}

// A hard link cannot be told from an ordinary file by its type, so Res/Sounds/CARD_FLIP.WAV counts
// as the marker and nothing is written. The clean-up then removes both "Res" and "rES", which
// takes away names but leaves the victim's bytes alone.
TEST_F(StagedUnpack, ACompletePlantedVariantIsLoadedNotWrittenAndEveryVariantIsDeleted)
{
    const fs::path victim = dir_ / "outside/victim.bmp";
    fs::create_directories(Game() / "Res/Sounds");
    fs::create_directories(Game() / "rES/Royal");
    fs::create_hard_link(victim, Game() / "Res/Sounds/CARD_FLIP.WAV");
    fs::create_hard_link(victim, Game() / "rES/Royal/2C.BMP");

    const UnpackResult r = Unpack();
    EXPECT_EQ(r.Outcome, UnpackOutcome::AlreadyUnpacked);
    ExpectOutsideUnchanged();
    EXPECT_TRUE(DeleteUnpackedResources(Game(), r.Names).Complete());
    EXPECT_EQ(GameListing(), std::vector<std::string>{"res126.pak"});
    ExpectOutsideUnchanged();
}

TEST_F(StagedUnpack, AFailedUnpackLeavesNothingBehind)
{
    // Made read-only halfway: the staging folder cannot take the card files.
    bool locked = false;
    const UnpackResult r = Unpack([&](UnpackStep step, std::int32_t) {
        if (step == UnpackStep::EntryWritten && !locked) {
            locked = true;
            const fs::path staging = Game() / StagingName();
            // The font entry comes first, so at this point no card is written yet. A plain file
            // takes the Royal folder's place, and the card entries that follow have nowhere to go.
            fs::remove_all(staging / "Royal");
            WriteBytes(staging / "Royal", TextBytes("in the way"));
        }
    });
    ASSERT_EQ(r.Outcome, UnpackOutcome::Failed);
    // The message must name the folder that caused the failure.
    EXPECT_NE(r.Report->Text.find("Royal"), std::string::npos) << r.Report->Text;
    EXPECT_EQ(GameListing(), std::vector<std::string>{"res126.pak"});
}

} // namespace
} // namespace corvane::test
