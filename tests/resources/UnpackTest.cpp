/*
 * Runs UnpackResources on small archives in a scratch folder and checks the outcome, the tree
 * under "res", the warnings and the error report. The fixture writes the archive, starts the
 * unpack and collects its warnings; each test then compares listings and bytes, and several go on
 * to the clean-up with the names the unpack returned. A parameterised suite at the end covers
 * archives that must be refused. Nearly all the archives include the CARD_FLIP.WAV entry, because
 * an unpack without it ends in an error.
 */
#include "resources/Unpack.h"
#include "resources/Cleanup.h"
#include "io/ResourceResult.h"

#include "tests/resources/TestFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sstream>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// Encodes a flat-coloured JPEG through a temporary file at scratch and returns its bytes. The file
// is removed again so that it does not turn up in the game folder beside the archive.
Bytes MakeJpeg(const fs::path& scratch, int width, int height)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 20, 120, 40));
    EXPECT_EQ(IMG_SaveJPG(s, scratch.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    Bytes bytes = ReadBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

// The entry whose file marks a finished tree. Its bytes are no real sound, which does not matter,
// as the unpack copies them unread.
const NamedData CardFlip = {"Xounds_CARD_FLIP.WAV", TextBytes("RIFF flip")};

// The scratch folder itself serves as the game folder, with the archive and "res" directly inside.
// Warnings from several Unpack calls in one test pile up in the same stream.
class UnpackTest : public ::testing::Test {
protected:
    void PutArchive(const std::vector<NamedData>& entries) { WriteBytes(dir_ / "res126.pak", ArchiveBytes(entries)); }

    UnpackResult Unpack() { return UnpackResources(dir_.Path(), PakFileName, warnings_); }

    fs::path Res(const std::string& relative) const { return dir_ / ("res/" + relative); }

    ScratchFolder dir_;
    std::ostringstream warnings_;
};

// Covers the five prefixes, each mapped to its folder, with markers at both ends of the archive.
// The last marker carries bytes, which must be dropped without a warning.
TEST_F(UnpackTest, EveryPrefixGoesToItsFolderAndMarkersAreNotWritten)
{
    PutArchive({{"dumm126", {}},
                {"XntFonts_fntDigit.bmp", TextBytes("font")},
                CardFlip,
                {"Xitmaps_mouse.bmp", TextBytes("mouse")},
                {"Xoyal_2C.BMP", TextBytes("two of clubs")},
                {"Xaster_2C.png", TextBytes("large two of clubs")},
                {"dummy2_", TextBytes("ignored")}});
    // Kept to show below that the unpack leaves the archive itself unchanged.
    const Bytes archive = ReadBytes(dir_ / "res126.pak");

    const UnpackResult r = Unpack();
    ASSERT_EQ(r.Outcome, UnpackOutcome::Unpacked) << (r.Report ? r.Report->Text : "");
    EXPECT_FALSE(r.Report);
    EXPECT_EQ(TreeListing(dir_ / "res"),
              (std::vector<std::string>{"Bitmaps", "Bitmaps/mouse.bmp", "Master", "Master/2C.png", "Royal",
                                        "Royal/2C.BMP", "Sounds", "Sounds/CARD_FLIP.WAV", "fntFonts",
                                        "fntFonts/fntDigit.bmp"}));
    EXPECT_EQ(ReadBytes(Res("fntFonts/fntDigit.bmp")), TextBytes("font"));
    EXPECT_EQ(ReadBytes(Res("Sounds/CARD_FLIP.WAV")), TextBytes("RIFF flip"));
    EXPECT_EQ(ReadBytes(Res("Royal/2C.BMP")), TextBytes("two of clubs"));
    EXPECT_EQ(warnings_.str(), "");
    EXPECT_EQ(ReadBytes(dir_ / "res126.pak"), archive);

    // A second start after the clean-up unpacks again.
    EXPECT_TRUE(DeleteUnpackedResources(dir_.Path(), r.Names).Complete());
    EXPECT_FALSE(fs::exists(dir_ / "res"));
    EXPECT_EQ(Unpack().Outcome, UnpackOutcome::Unpacked);
    EXPECT_TRUE(fs::exists(Res("Royal/2C.BMP")));
}

// The JPEG must be kept byte for byte, while the bitmap is decoded from it and must have the same
// size at 24 bits per pixel.
TEST_F(UnpackTest, BackgroundJpegGivesTheJpegAndABitmapBesideIt)
{
    const Bytes jpeg = MakeJpeg(dir_ / "scratch.jpg", 16, 12);
    PutArchive({CardFlip, {"Xitmaps_Back_800x600.jpg", jpeg}});
    ASSERT_EQ(Unpack().Outcome, UnpackOutcome::Unpacked);

    EXPECT_EQ(ReadBytes(Res("Bitmaps/Back_800x600.jpg")), jpeg);
    SDL_Surface* bmp = SDL_LoadBMP(Res("Bitmaps/Back_800x600.bmp").c_str());
    ASSERT_NE(bmp, nullptr) << SDL_GetError();
    EXPECT_EQ(bmp->w, 16);
    EXPECT_EQ(bmp->h, 12);
    EXPECT_EQ(bmp->format->BitsPerPixel, 24);
    SDL_FreeSurface(bmp);
}

// Two good entries come before the foreign marker and one after it, so whatever was already
// unpacked has to be taken away again. This end is neither a success nor an error: there is no
// report and no warning.
TEST_F(UnpackTest, ForeignMarkerEndsSilentlyAndLeavesNoRes)
{
    PutArchive({CardFlip, {"Xoyal_2C.BMP", TextBytes("c")}, {"dummy3_", {}}, {"Xoyal_3C.BMP", TextBytes("d")}});
    const UnpackResult r = Unpack();
    EXPECT_EQ(r.Outcome, UnpackOutcome::ForeignMarker);
    EXPECT_FALSE(r.Report);
    EXPECT_FALSE(fs::exists(dir_ / "res"));
    EXPECT_EQ(warnings_.str(), "");
}

TEST_F(UnpackTest, MarkerFileSkipsTheUnpackReadingOnlyTheArchivesDirectory)
{
    // Lower case on purpose: the marker file is recognised in any letter case.
    fs::create_directories(Res("sounds"));
    WriteBytes(Res("sounds/card_flip.wav"), TextBytes("left from a crash"));
    const auto before = TreeListing(dir_ / "res");

    // Without the archive's names nothing may be deleted later: the start
    // says so and leaves the tree as it is.
    const UnpackResult none = Unpack();
    ASSERT_EQ(none.Outcome, UnpackOutcome::Failed);
    // With no archive there yet, the reason is the system's own ENOENT rather than a
    // ResourceError.
    EXPECT_EQ(none.Report->Number, ENOENT) << none.Report->Text;
    // An entry that would fail if it were written is not.
    PutArchive({CardFlip, {"Xoyal_2C.BMP", TextBytes("c")}, {"Xitmaps_Back_800x600.jpg", TextBytes("not a jpeg")}});
    const UnpackResult kept = Unpack();
    EXPECT_EQ(kept.Outcome, UnpackOutcome::AlreadyUnpacked) << (kept.Report ? kept.Report->Text : "");
    // Neither the card nor the broken JPEG may appear, which shows that the entries' contents were
    // not unpacked.
    EXPECT_EQ(TreeListing(dir_ / "res"), before);
    EXPECT_EQ(ReadBytes(Res("sounds/card_flip.wav")), TextBytes("left from a crash"));
    // The clean-up knows the archive's names.
    EXPECT_TRUE(DeleteUnpackedResources(dir_.Path(), kept.Names).Complete());
    EXPECT_FALSE(fs::exists(dir_ / "res"));
}

// The archive holds one good entry and eight that must be skipped without failing the unpack.
TEST_F(UnpackTest, UnsafeUnprefixedAndEmptyEntriesAreSkippedWithAFewWarningsAndACount)
{
    PutArchive({CardFlip,
                {"Xoyal_empty.bmp", {}},
                {"Xoyal_../escaped", TextBytes("x")},
                {"Royal_2C.BMP", TextBytes("x")},
                {"Xoyal_..", TextBytes("x")},
                {"Xoyal_bell\a.bmp", TextBytes("x")},
                {"Xounds_.", TextBytes("x")},
                {"Xitmaps_..\\up.bmp", TextBytes("x")},
                {"Xoyal_", TextBytes("x")}});
    ASSERT_EQ(Unpack().Outcome, UnpackOutcome::Unpacked);

    // Lists the whole game folder rather than just "res", so a file that climbed out of its folder
    // would show. "res126.pak" sorts last because '/' comes before '1'.
    EXPECT_EQ(TreeListing(dir_.Path()),
              (std::vector<std::string>{"res", "res/Bitmaps", "res/Master", "res/Royal", "res/Sounds",
                                        "res/Sounds/CARD_FLIP.WAV", "res/fntFonts", "res126.pak"}));
    const std::string w = warnings_.str();
    // Eight entries are skipped and the last line counts 3 more, so the first five get a line each
    // and the count makes a sixth.
    EXPECT_EQ(std::count(w.begin(), w.end(), '\n'), MaxSkipWarnings + 1) << w;
    // Entries are numbered from 0, so the first skipped one, after CardFlip, is entry 1.
    EXPECT_NE(w.find("entry 1 (\"Xoyal_empty.bmp\") skipped: it holds no bytes"), std::string::npos) << w;
    EXPECT_NE(w.find("entry 2 (\"Xoyal_../escaped\") skipped"), std::string::npos) << w;
    // The bell character must be printed as an escape and not sent raw to the terminal.
    EXPECT_NE(w.find("Xoyal_bell\\x07.bmp"), std::string::npos) << w;
    EXPECT_NE(w.find("none of the folder prefixes"), std::string::npos) << w;
    EXPECT_TRUE(w.ends_with("corvane: 3 more archive entries skipped\n")) << w;
}

TEST_F(UnpackTest, LeftoverTreeIsReplacedWithoutWritingThroughAPlantedLink)
{
    fs::create_directories(Res("Bitmaps"));
    fs::create_directories(Res("Royal"));
    WriteBytes(dir_ / "victim", TextBytes("precious"));
    // Stands exactly where the archive's mouse.bmp goes, so a write that followed the link would
    // overwrite victim.
    fs::create_symlink(dir_ / "victim", Res("Bitmaps/mouse.bmp"));
    WriteBytes(Res("Royal/2c.bmp"), TextBytes("stale"));

    PutArchive({CardFlip, {"Xitmaps_mouse.bmp", TextBytes("pointer")}, {"Xoyal_2C.BMP", TextBytes("two")}});
    ASSERT_EQ(Unpack().Outcome, UnpackOutcome::Unpacked);
    EXPECT_EQ(ReadBytes(dir_ / "victim"), TextBytes("precious"));
    // symlink_status looks at the name itself; a plain status call would follow a link and report
    // a regular file either way.
    EXPECT_EQ(fs::symlink_status(Res("Bitmaps/mouse.bmp")).type(), fs::file_type::regular);
    EXPECT_EQ(ReadBytes(Res("Bitmaps/mouse.bmp")), TextBytes("pointer"));
    // The stale "2c.bmp" must be gone, not left beside the new "2C.BMP".
    EXPECT_EQ(TreeListing(dir_ / "res/Royal"), std::vector<std::string>{"2C.BMP"});
}

// Two files that the archive does not name are enough to stop the start, whether or not the marker
// is present. The game's own files are told by name: CARD_FLIP.WAV holds other bytes than the
// archive's here and is still not counted as foreign.
TEST_F(UnpackTest, WhatNoRunOfTheGameWroteStopsTheStartNamingItAndNothingIsDeleted)
{
    PutArchive({CardFlip, {"Xoyal_2C.BMP", TextBytes("two")}});
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "a whole tree" : "a tree left by a crash");
        fs::remove_all(dir_ / "RES");
        fs::create_directories(dir_ / "RES/Sounds");
        fs::create_directories(dir_ / "RES/Royal");
        // Only the marker file separates a whole tree from one left by a crash.
        if (whole)
            WriteBytes(dir_ / "RES/Sounds/CARD_FLIP.WAV", TextBytes("flip"));
        WriteBytes(dir_ / "RES/Royal/2C.BMP", TextBytes("two"));
        WriteBytes(dir_ / "RES/Sounds/mysong.wav", TextBytes("my song"));
        WriteBytes(dir_ / "RES/notes.txt", TextBytes("my notes"));
        const auto before = TreeListing(dir_.Path());

        const UnpackResult r = Unpack();
        ASSERT_EQ(r.Outcome, UnpackOutcome::Failed);
        EXPECT_EQ(r.Report->Number, static_cast<std::int32_t>(ResourceError::NotTheGames));
        const std::string& text = r.Report->Text;
        // Directory order is not fixed, so either of the two foreign files may be the one named;
        // the other is then covered by "1 more".
        EXPECT_TRUE(text.find((dir_ / "RES/Sounds/mysong.wav").string()) != std::string::npos
                    || text.find((dir_ / "RES/notes.txt").string()) != std::string::npos)
            << text;
        EXPECT_NE(text.find("1 more"), std::string::npos) << text;
        EXPECT_NE(text.find("nothing was deleted"), std::string::npos) << text;
        // Compares the whole game folder, so a staging folder left behind would fail the test too.
        EXPECT_EQ(TreeListing(dir_.Path()), before);
    }
}

// The first entry's spelling names the file and the last entry's bytes fill it.
TEST_F(UnpackTest, NamesDifferingOnlyInCaseAreOneFile)
{
    PutArchive({CardFlip, {"Xoyal_2c.bmp", TextBytes("first")}, {"Xoyal_2C.BMP", TextBytes("second")}});
    ASSERT_EQ(Unpack().Outcome, UnpackOutcome::Unpacked);
    EXPECT_EQ(TreeListing(dir_ / "res/Royal"), std::vector<std::string>{"2c.bmp"});
    EXPECT_EQ(ReadBytes(Res("Royal/2c.bmp")), TextBytes("second"));
}

// Make prepares the archive at the given path, or leaves it out. Number is the expected error,
// either an errno value or a ResourceError.
struct RejectedCase {
    const char* Label;
    std::function<void(const fs::path& archive)> Make;
    std::int32_t Number;
};

void WriteArchive(const fs::path& p, const std::vector<NamedData>& e) { WriteBytes(p, ArchiveBytes(e)); }

const RejectedCase RejectedCases[] = {
    {"Missing", [](const fs::path&) {}, ENOENT},
    {"NotPack", [](const fs::path& p) { WriteBytes(p, TextBytes("PK\3\4 a zip file, not a pak")); },
     static_cast<std::int32_t>(ResourceError::NotPack)},
    {"EntryPastEnd",
     [](const fs::path& p) {
         Bytes b = ArchiveBytes({CardFlip, {"Xoyal_2C.BMP", TextBytes("c")}});
         // Writing 1 << 20, which is 1048576, over the last four bytes makes the last entry reach
         // far beyond the end of this tiny archive.
         WriteLe32(b.data() + b.size() - 4, 1 << 20);
         WriteBytes(p, b);
     },
     static_cast<std::int32_t>(ResourceError::EntryPastEnd)},
    {"NoMarkerFile",
     [](const fs::path& p) {
         // Well formed in every other way; only the CARD_FLIP.WAV entry is left out.
         WriteArchive(p, {{"Xoyal_2C.BMP", TextBytes("c")}});
     },
     static_cast<std::int32_t>(ResourceError::MarkerMissing)},
    {"BackgroundNotAPicture",
     [](const fs::path& p) {
         // Includes CardFlip so that the failure comes from the JPEG and not from a missing
         // marker.
         WriteArchive(p, {CardFlip, {"Xitmaps_Back_800x600.jpg", TextBytes("not a jpeg")}});
     },
     static_cast<std::int32_t>(ResourceError::JpegNotDecoded)},
};

// Adds the case parameter to the fixture above, so each case gets its own scratch folder.
class UnpackRejectedTest : public UnpackTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(UnpackRejectedTest, IsReportedAndLeavesNoRes)
{
    GetParam().Make(dir_ / "res126.pak");
    const UnpackResult r = Unpack();
    // A failed unpack must also carry a report, which is asserted next because the lines after it
    // read from it.
    ASSERT_EQ(r.Outcome, UnpackOutcome::Failed);
    ASSERT_TRUE(r.Report);
    EXPECT_EQ(r.Report->Number, GetParam().Number);
    // The opening must match to the character, including the space before the first line break and
    // the \r\n endings.
    const std::string head
        = "Error in function UnpackResources() \r\nError Number: " + std::to_string(GetParam().Number) + "\r\n";
    ASSERT_TRUE(r.Report->Text.starts_with(head)) << r.Report->Text;
    // Some explanation has to follow the fixed opening.
    EXPECT_GT(r.Report->Text.size(), head.size());
    EXPECT_FALSE(fs::exists(dir_ / "res"));
}

// Labels become part of the test names, so each must be unique and made of letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(Every, UnpackRejectedTest, ::testing::ValuesIn(RejectedCases),
                         [](const auto& info) { return std::string(info.param.Label); });

} // namespace
} // namespace corvane::test
