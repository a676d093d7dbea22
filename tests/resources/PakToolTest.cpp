/*
 * Runs the archive tool's commands on small trees of files and checks exit codes, output and the
 * bytes that come back. Each test starts from the same tree below dir_, written by SetUp. Most
 * call RunPakTool in this process through Pak, which catches both streams, so a failing check can
 * show what the tool said. Archives made by create are read back with list and extract, or given
 * to UnpackResources, which the game's loading tests use too. The last test starts the built
 * program instead, to see the codes arrive as a process's exit status.
 */
#include "tools/pak/PakTool.h"

#include "resources/Unpack.h"

#include "tests/resources/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    PakToolExit Exit;
    std::string Out;
    std::string Err;
};

ToolRun Pak(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const PakToolExit exit = RunPakTool(args, out, err);
    return {exit, out.str(), err.str()};
}

class PakToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written in an order unlike the archive's, which must not matter.
        Put("tree/Royal/2C.BMP", "two of clubs");
        Put("tree/Bitmaps/mouse.bmp", "pointer");
        Put("tree/Sounds/SIGN1.WAV", "scratch");
        Put("tree/Sounds/CARD_FLIP.WAV", "flip");
        Put("tree/fntFonts/fntDigit.bmp", "digits");
        Put("tree/Royal/10C.BMP", "ten of clubs");
        // It lies outside the tree's folders, so create passes it over: the exit is still Ok, but
        // the file is named on Err.
        Put("tree/contact-sheet.png", "not packed");
    }

    // The path starts at dir_, not at the tree, so tests can also make junk files and second
    // trees. Missing folders are made on the way.
    void Put(const std::string& relative, const std::string& text)
    {
        fs::create_directories((dir_ / relative).parent_path());
        WriteBytes(dir_ / relative, TextBytes(text));
    }

    std::string P(const std::string& name) const { return (dir_ / name).string(); }

    ScratchFolder dir_;
};

TEST_F(PakToolTest, CreateListExtractGivesTheSameBytes)
{
    const ToolRun created = Pak({"create", P("a.pak"), "--from", P("tree")});
    ASSERT_EQ(created.Exit, PakToolExit::Ok) << created.Err;
    EXPECT_NE(created.Err.find("contact-sheet.png"), std::string::npos);

    const ToolRun listed = Pak({"list", P("a.pak")});
    ASSERT_EQ(listed.Exit, PakToolExit::Ok) << listed.Err;
    // Columns are id, name, offset and size. Data starts at 12 and each offset is the one before
    // plus its size: 12 + 6 = 18, 18 + 4 = 22. The two empty entries take no room. Folders come in
    // an order that is not the alphabet's, with names sorted inside them: 10C before 2C.
    EXPECT_EQ(listed.Out,
              "0\tdumm126\t12\t0\n"
              "1\tdummy2_\t12\t0\n"
              "2\tXntFonts_fntDigit.bmp\t12\t6\n"
              "3\tXounds_CARD_FLIP.WAV\t18\t4\n"
              "4\tXounds_SIGN1.WAV\t22\t7\n"
              "5\tXitmaps_mouse.bmp\t29\t7\n"
              "6\tXoyal_10C.BMP\t36\t12\n"
              "7\tXoyal_2C.BMP\t48\t12\n");

    const std::pair<std::string, std::string> byName[] = {
        {"XntFonts_fntDigit.bmp", "tree/fntFonts/fntDigit.bmp"},
        {"Xounds_CARD_FLIP.WAV", "tree/Sounds/CARD_FLIP.WAV"},
        {"Xounds_SIGN1.WAV", "tree/Sounds/SIGN1.WAV"},
        {"Xitmaps_mouse.bmp", "tree/Bitmaps/mouse.bmp"},
        {"Xoyal_10C.BMP", "tree/Royal/10C.BMP"},
        {"Xoyal_2C.BMP", "tree/Royal/2C.BMP"},
    };
    // The same target is used throughout, so extract must replace it whole: after the 6 bytes of
    // "digits", the 4 of "flip" would otherwise keep a tail.
    for (const auto& [entry, source] : byName) {
        ASSERT_EQ(Pak({"extract", P("a.pak"), entry, P("out")}).Exit, PakToolExit::Ok) << entry;
        EXPECT_EQ(ReadBytes(dir_ / "out"), ReadBytes(dir_ / source)) << entry;
    }
    // A number is taken as an id from the list; 7 is the last entry.
    ASSERT_EQ(Pak({"extract", P("a.pak"), "7", P("out")}).Exit, PakToolExit::Ok);
    EXPECT_EQ(ReadBytes(dir_ / "out"), TextBytes("two of clubs"));
}

TEST_F(PakToolTest, SameTreeGivesTheSameBytes)
{
    ASSERT_EQ(Pak({"create", P("a.pak"), "--from", P("tree")}).Exit, PakToolExit::Ok);
    // The files are made anew in another order, so the archives match only if neither the order of
    // creation nor the file times get into them.
    fs::rename(dir_ / "tree", dir_ / "old");
    for (const char* f : {"fntFonts/fntDigit.bmp", "Royal/10C.BMP", "Sounds/CARD_FLIP.WAV", "Bitmaps/mouse.bmp",
                          "Sounds/SIGN1.WAV", "Royal/2C.BMP"}) {
        const Bytes data = ReadBytes(dir_ / "old" / f);
        Put(std::string("tree/") + f, std::string(data.begin(), data.end()));
    }
    ASSERT_EQ(Pak({"create", P("b.pak"), "--from", P("tree")}).Exit, PakToolExit::Ok);
    EXPECT_EQ(ReadBytes(dir_ / "a.pak"), ReadBytes(dir_ / "b.pak"));
}

TEST_F(PakToolTest, CreatedArchiveUnpacksToTheTree)
{
    Put("tree/Master/10C.png", "large ten of clubs");
    fs::create_directory(dir_ / "game");
    ASSERT_EQ(Pak({"create", P("game/res126.pak"), "--from", P("tree")}).Exit, PakToolExit::Ok);
    std::ostringstream warnings;
    ASSERT_EQ(UnpackResources(dir_ / "game", PakFileName, warnings).Outcome, UnpackOutcome::Unpacked);
    // It was not packed, so it has to go before the two trees can be equal.
    fs::remove(dir_ / "tree/contact-sheet.png");
    EXPECT_EQ(TreeListing(dir_ / "game/res"), TreeListing(dir_ / "tree"));
    EXPECT_EQ(ReadBytes(dir_ / "game/res/Royal/10C.BMP"), ReadBytes(dir_ / "tree/Royal/10C.BMP"));
    EXPECT_EQ(ReadBytes(dir_ / "game/res/Master/10C.png"), ReadBytes(dir_ / "tree/Master/10C.png"));
}

TEST_F(PakToolTest, PlainArchivesStoreAndReadDataUnscrambled)
{
    ASSERT_EQ(Pak({"create", "--plain", P("p.pak"), "--from", P("tree")}).Exit, PakToolExit::Ok);
    const Bytes archive = ReadBytes(dir_ / "p.pak");
    // The first entry with data, fntDigit.bmp, fills bytes 12 to 17, as in the listing of the
    // first test.
    EXPECT_EQ(std::string(archive.begin() + 12, archive.begin() + 18), "digits");

    ASSERT_EQ(Pak({"extract", P("p.pak"), "Xounds_CARD_FLIP.WAV", P("out"), "--plain"}).Exit, PakToolExit::Ok);
    EXPECT_EQ(ReadBytes(dir_ / "out"), TextBytes("flip"));
    // Without the option the plain data is descrambled all the same: the exit is Ok, and only the
    // bytes show the mismatch.
    ASSERT_EQ(Pak({"extract", P("p.pak"), "Xounds_CARD_FLIP.WAV", P("out")}).Exit, PakToolExit::Ok);
    EXPECT_NE(ReadBytes(dir_ / "out"), TextBytes("flip"));
    // The option concerns the entries' data and not the directory, so both listings agree.
    EXPECT_EQ(Pak({"list", P("p.pak"), "--plain"}).Out, Pak({"list", P("p.pak")}).Out);
}

TEST_F(PakToolTest, BadUsageExitsTwoWithTheUsage)
{
    // The arguments have to be judged before an archive is opened: a missing archive gives Failed,
    // not BadUsage.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"list"},
        {"list", "a.pak", "extra"},
        {"unpack", "a.pak"},
        {"extract", "a.pak", "0"},
        {"create", "a.pak", "tree"},
        {"create", "a.pak", "--from"},
        {"create", "a.pak", "--into", "tree"},
        {"list", "a.pak", "--force"},
        {"extract", "a.pak", "--from", "out"},
    };
    for (const auto& args : cases) {
        const ToolRun r = Pak(args);
        EXPECT_EQ(r.Exit, PakToolExit::BadUsage) << testing::PrintToString(args);
        EXPECT_TRUE(r.Err.starts_with("usage: corvane-pak")) << r.Err;
    }
    EXPECT_EQ(Pak({"--help"}).Exit, PakToolExit::Ok);
}

TEST_F(PakToolTest, FailuresExitOneWithOneLine)
{
    ASSERT_EQ(Pak({"create", P("a.pak"), "--from", P("tree")}).Exit, PakToolExit::Ok);
    Put("junk.pak", "this is not an archive");
    // With Xoyal_ before it the name is 57 characters, more than an entry can hold.
    Put("long/Royal/" + std::string(51, 'n'), "too long with its prefix");
    // The archive has ids 0 to 7, so 8 is the first past the end; 99999999999 does not fit in 32
    // bits and must not wrap round to a valid id.
    const std::vector<std::vector<std::string>> cases = {
        {"list", P("missing.pak")},
        {"list", P("junk.pak")},
        {"extract", P("a.pak"), "Xoyal_3C.BMP", P("out")},
        {"extract", P("a.pak"), "8", P("out")},
        {"extract", P("a.pak"), "99999999999", P("out")},
        {"extract", P("a.pak"), "0", P("no/such/folder/out")},
        {"create", P("b.pak"), "--from", P("missing")},
        {"create", P("b.pak"), "--from", P("long")},
    };
    for (const auto& args : cases) {
        const ToolRun r = Pak(args);
        EXPECT_EQ(r.Exit, PakToolExit::Failed) << testing::PrintToString(args);
        EXPECT_TRUE(r.Err.starts_with("corvane-pak: ")) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    // A failed command leaves no target behind, not even an empty one.
    EXPECT_FALSE(fs::exists(dir_ / "out"));
    EXPECT_FALSE(fs::exists(dir_ / "b.pak"));
}

TEST_F(PakToolTest, CreateNeverFollowsALinkInTheTree)
{
    Put("outside/secret.txt", "not for the archive");
    // Three ways out of the tree: a link to a file, a link to a folder inside a packed folder, and
    // a link whose name matches Royal but for letter case.
    fs::create_symlink(dir_ / "outside/secret.txt", dir_ / "tree/Royal/3C.BMP");
    fs::create_directory_symlink(dir_ / "outside", dir_ / "tree/Royal/deeper");
    fs::create_directory_symlink(dir_ / "outside", dir_ / "tree/royal");
    const ToolRun created = Pak({"create", P("a.pak"), "--from", P("tree")});
    ASSERT_EQ(created.Exit, PakToolExit::Ok) << created.Err;
    EXPECT_NE(created.Err.find("3C.BMP: a symbolic link is not followed"), std::string::npos) << created.Err;
    EXPECT_NE(created.Err.find("royal: a symbolic link is not followed"), std::string::npos) << created.Err;
    const ToolRun listed = Pak({"list", P("a.pak")});
    EXPECT_EQ(listed.Out.find("3C.BMP"), std::string::npos) << listed.Out;
    EXPECT_EQ(listed.Out.find("secret"), std::string::npos) << listed.Out;
}

TEST_F(PakToolTest, CreateRefusesTwoFilesThatWouldBeOneEntry)
{
    // The file system must tell letter case apart; otherwise Put would overwrite the first file
    // and there would be no twin.
    const std::vector<std::pair<std::string, std::string>> twins = {
        {"tree/sounds/CARD_FLIP.WAV", "same folder in another case"},
        {"tree/Royal/2c.bmp", "same name in another case"},
    };
    for (const auto& [file, what] : twins) {
        SCOPED_TRACE(what);
        Put(file, "twin");
        const ToolRun r = Pak({"create", P("a.pak"), "--from", P("tree")});
        EXPECT_EQ(r.Exit, PakToolExit::Failed);
        EXPECT_NE(r.Err.find("would be the same entry"), std::string::npos) << r.Err;
        EXPECT_FALSE(fs::exists(dir_ / "a.pak"));
        // Taken away so that the next twin is the only clash; the emptied tree/sounds folder may
        // stay.
        fs::remove(dir_ / file);
    }
}

TEST_F(PakToolTest, CreateTakesAnyUtf8NameThatFits)
{
    // U+0100 and U+00DF in UTF-8. Their second bytes, 0x80 and 0x9F, are control codes in Latin-1,
    // so a check of names byte by byte must not refuse them.
    Put("tree/Royal/\xC4\x80\xC3\x9F.bmp", "a name with bytes 0x80 and 0x9F in it");
    const ToolRun created = Pak({"create", P("a.pak"), "--from", P("tree")});
    ASSERT_EQ(created.Exit, PakToolExit::Ok) << created.Err;
    fs::create_directory(dir_ / "game");
    fs::copy_file(dir_ / "a.pak", dir_ / "game/res126.pak");
    std::ostringstream warnings;
    ASSERT_EQ(UnpackResources(dir_ / "game", PakFileName, warnings).Outcome, UnpackOutcome::Unpacked);
    EXPECT_EQ(ReadBytes(dir_ / "game/res/Royal/\xC4\x80\xC3\x9F.bmp"), TextBytes("a name with bytes 0x80 and 0x9F in it"));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(PakToolTest, CreateRefusesATooLargeFileFromItsSize)
{
    // 2.5 GB on disk as a hole: refused before a byte of it is read.
    const fs::path big = dir_ / "tree/Bitmaps/huge.bmp";
    WriteBytes(big, {});
    // 2500 * 1048576 = 2621440000, past the 2147483647 of a signed 32-bit number, hence the LL.
    fs::resize_file(big, 2500LL << 20);
    const ToolRun r = Pak({"create", P("a.pak"), "--from", P("tree")});
    EXPECT_EQ(r.Exit, PakToolExit::Failed);
    EXPECT_NE(r.Err.find("huge.bmp is 2621440000 bytes, more than"), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(dir_ / "a.pak"));
}

TEST_F(PakToolTest, ProgramPassesTheExitCodes)
{
    const auto exitOf = [](const std::string& args) {
        const int status = std::system((std::string(CORVANE_PAK_EXE) + " " + args + " >/dev/null 2>&1").c_str());
        // system gives a wait status, not the exit code, and WEXITSTATUS has a meaning only after
        // a normal exit. Anything else becomes -1, which no check below expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(exitOf("create " + P("a.pak") + " --from " + P("tree")), 0);
    EXPECT_EQ(exitOf("list " + P("missing.pak")), 1);
    EXPECT_EQ(exitOf("list"), 2);
}

} // namespace
} // namespace corvane::test
