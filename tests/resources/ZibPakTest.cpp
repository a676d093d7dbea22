/*
 * Builds small pack archives in a scratch folder, opens them with zibPAK and checks the directory
 * it reports, the files it saves and the input it refuses. ArchiveBytes lays out a 12-byte header,
 * the entries' data and then a directory of 64 bytes an entry; the table of bad archives spoils
 * such an image at known offsets. NumEntrys gives the index of the last entry, so it is 0 both for
 * a single entry and before anything is opened, and FileLoaded tells the two apart. A refused
 * archive must leave the object as it was.
 */
#include "resources/zibPAK.h"

#include "tests/resources/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
// With each byte value present once, a scramble sum that passes 255 is covered too.
Bytes AllByteValues()
{
    Bytes b(256);
    for (int i = 0; i < 256; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return b;
}

class ZibPakTest : public ::testing::Test {
protected:
    // Returns the path as the very string handed to OpenQ2Pak, so that tests can compare it with
    // FileLoaded.
    std::string Archive(const std::string& file, const std::vector<NamedData>& entries)
    {
        const fs::path path = dir_ / file;
        WriteBytes(path, ArchiveBytes(entries));
        return path.string();
    }

    ScratchFolder dir_;
};

TEST_F(ZibPakTest, OneEntryArchiveAnswersAndSavesDescrambledBytes)
{
    const std::string path = Archive("one.pak", {{"Xounds_CARD_FLIP.WAV", AllByteValues()}});
    zibPAK pak;
    ASSERT_TRUE(pak.OpenQ2Pak(path).Ok());
    EXPECT_EQ(pak.FileLoaded(), path);
    EXPECT_EQ(pak.NumEntrys(), 0);
    // The name field is 56 bytes and EntryName returns all of it: 20 characters and 36 NULs here.
    // Tests that care only for the text strip them with WithoutPadding.
    EXPECT_EQ(pak.EntryName(0), std::string("Xounds_CARD_FLIP.WAV") + std::string(36, '\0'));
    EXPECT_EQ(pak.EntryOffset(0), 12);
    EXPECT_EQ(pak.EntrySize(0), 256);

    const fs::path out = dir_ / "out.wav";
    ASSERT_TRUE(pak.SaveFileFromPAK(0, out.string()).Ok());
    EXPECT_EQ(ReadBytes(out), AllByteValues());
}

TEST_F(ZibPakTest, StoredDataIsScrambledWhileHeaderAndDirectoryArePlain)
{
    const Bytes plain = AllByteValues();
    const Bytes stored = ArchiveBytes({{"Xoyal_2C.BMP", plain}});
    // 332 bytes in all; the directory starts at 12 + 256 = 268, where the name is looked for
    // below.
    ASSERT_EQ(stored.size(), 12u + 256u + 64u);
    EXPECT_EQ(std::string(stored.begin(), stored.begin() + 4), "PACK");
    EXPECT_EQ(ReadLe32(stored.data() + 4), 12 + 256);
    EXPECT_EQ(ReadLe32(stored.data() + 8), 64);
    EXPECT_EQ(std::string(stored.begin() + 268, stored.begin() + 280), "Xoyal_2C.BMP");
    // The sum is cut to eight bits, so one that reaches 256 is stored as 0.
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(stored[12 + i], static_cast<std::uint8_t>(plain[i] + PakScramble)) << i;

    // Writer and reader must agree on the scramble: an image made with PakNoScramble needs a
    // zibPAK constructed with it too.
    const Bytes raw = ArchiveBytes({{"pak0/readme.txt", plain}}, PakNoScramble);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), raw.begin() + 12));
    WriteBytes(dir_ / "plain.pak", raw);
    zibPAK pak(PakNoScramble);
    ASSERT_TRUE(pak.OpenQ2Pak((dir_ / "plain.pak").string()).Ok());
    ASSERT_TRUE(pak.SaveFileFromPAK(0, (dir_ / "readme.txt").string()).Ok());
    EXPECT_EQ(ReadBytes(dir_ / "readme.txt"), plain);
}

TEST_F(ZibPakTest, NameOfFiftySixCharactersHasNoPadding)
{
    // 8 + 44 + 4 characters fill the name field exactly. With no NUL left in it, a reader that
    // looked for a terminator would run on into the entry's offset.
    const std::string name = "Xitmaps_" + std::string(44, 'n') + ".bmp";
    ASSERT_EQ(name.size(), 56u);
    zibPAK pak;
    ASSERT_TRUE(pak.OpenQ2Pak(Archive("long.pak", {{"Xoyal_a", {}}, {name, TextBytes("x")}})).Ok());
    EXPECT_EQ(pak.EntryName(1), name);
}

TEST_F(ZibPakTest, SecondArchiveReplacesTheWholeDirectory)
{
    const std::string first = Archive(
        "a.pak", {{"Xoyal_a", TextBytes("aaa")}, {"Xoyal_b", TextBytes("bbbb")}, {"Xoyal_c", TextBytes("c")}});
    const std::string second = Archive("b.pak", {{"Xounds_z", TextBytes("zz")}});
    zibPAK pak;
    ASSERT_TRUE(pak.OpenQ2Pak(first).Ok());
    ASSERT_EQ(pak.NumEntrys(), 2);
    ASSERT_TRUE(pak.OpenQ2Pak(second).Ok());
    EXPECT_EQ(pak.FileLoaded(), second);
    EXPECT_EQ(pak.NumEntrys(), 0);
    EXPECT_EQ(WithoutPadding(pak.EntryName(0)), "Xounds_z");
    // Index 1 was valid in the first archive, so an entry left over from it would show here.
    EXPECT_EQ(pak.EntryName(1), "");
    ASSERT_TRUE(pak.SaveFileFromPAK(0, (dir_ / "z").string()).Ok());
    EXPECT_EQ(ReadBytes(dir_ / "z"), TextBytes("zz"));
}

TEST_F(ZibPakTest, ForeignIdentChangesNothing)
{
    Bytes bytes = ArchiveBytes({{"Xoyal_a", TextBytes("a")}});
    // Only the ident changes, from "PACK" to "WACK"; the rest stays well formed, so nothing else
    // can cause the refusal.
    bytes[0] = 'W';
    WriteBytes(dir_ / "wad.pak", bytes);
    const std::string good = Archive("good.pak", {{"Xoyal_g", TextBytes("g")}, {"Xoyal_h", TextBytes("h")}});

    zibPAK fresh;
    const ResourceResult r = fresh.OpenQ2Pak((dir_ / "wad.pak").string());
    EXPECT_EQ(r.Error, ResourceError::NotPack);
    EXPECT_EQ(fresh.FileLoaded(), "");
    EXPECT_EQ(fresh.NumEntrys(), 0);
    EXPECT_EQ(fresh.EntryName(0), "");

    zibPAK opened;
    ASSERT_TRUE(opened.OpenQ2Pak(good).Ok());
    EXPECT_EQ(opened.OpenQ2Pak((dir_ / "wad.pak").string()).Error, ResourceError::NotPack);
    EXPECT_EQ(opened.FileLoaded(), good);
    EXPECT_EQ(opened.NumEntrys(), 1);
    EXPECT_EQ(WithoutPadding(opened.EntryName(1)), "Xoyal_h");
}

// A good archive of two entries ("Xoyal_a" = "aaaa", "Xoyal_b" = "bb"), then a
// change that makes it bad. Layout: header 12, data 12..17, directory 18..145.
struct BadArchive {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Label;
    // Changes the good image in place and may also change its length.
    std::function<void(Bytes&)> Spoil;
    ResourceError Expected;
};

constexpr std::size_t DirAt = 18;
// An entry is 56 bytes of name, 4 of offset and 4 of size. For entry 1 the offset lies at 18 + 64
// + 56 = 138 and the size at 142, which ends the file at 146.
constexpr std::size_t EntryOffsetAt(std::size_t i) { return DirAt + i * 64 + 56; }
constexpr std::size_t EntrySizeAt(std::size_t i) { return DirAt + i * 64 + 60; }
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

// Overwrites four bytes and keeps the length, so at + 4 must not exceed b.size().
void Set(Bytes& b, std::size_t at, std::int32_t v) { WriteLe32(b.data() + at, v); }

// The numbers are chosen so that the expected check is the one that fails. A directory length of
// 100 ends at 118, inside the file, so only its alignment is wrong. Entry 1 starts at 16, so a
// size of 131 ends at 147, one past the end. The wrapping rows need sums wider than 32 bits: Max32
// - 63 + 128 would turn negative and pass a plain comparison with the file size.
const BadArchive BadArchives[] = {
    {"EmptyFile", [](Bytes& b) { b.clear(); }, ResourceError::ShortHeader},
    {"ShorterThanHeader", [](Bytes& b) { b.resize(11); }, ResourceError::ShortHeader},
    {"DirectoryStartsPastEnd", [](Bytes& b) { Set(b, 4, 1000); }, ResourceError::DirectoryPastEnd},
    {"DirectoryEndsOneBytePastEnd", [](Bytes& b) { b.pop_back(); }, ResourceError::DirectoryPastEnd},
    {"DirectoryEndWrapsIn32Bits", [](Bytes& b) { Set(b, 4, Max32 - 63); }, ResourceError::DirectoryPastEnd},
    {"HugeDirectoryInSmallFile", [](Bytes& b) { Set(b, 8, 64 * 1000000); }, ResourceError::DirectoryPastEnd},
    {"DirLengthZero", [](Bytes& b) { Set(b, 8, 0); }, ResourceError::EmptyDirectory},
    {"DirLengthNotMultipleOf64", [](Bytes& b) { Set(b, 8, 100); }, ResourceError::DirectoryMisaligned},
    {"NegativeDirOffset", [](Bytes& b) { Set(b, 4, -64); }, ResourceError::NegativeField},
    {"NegativeDirLength", [](Bytes& b) { Set(b, 8, -128); }, ResourceError::NegativeField},
    {"EntryEndsOneBytePastEnd", [](Bytes& b) { Set(b, EntrySizeAt(1), 146 - 16 + 1); }, ResourceError::EntryPastEnd},
    {"EntrySizeHuge", [](Bytes& b) { Set(b, EntrySizeAt(0), Max32); }, ResourceError::EntryPastEnd},
    {"EntryEndWrapsIn32Bits", [](Bytes& b) { Set(b, EntryOffsetAt(0), Max32); }, ResourceError::EntryPastEnd},
    {"NegativeEntryOffset", [](Bytes& b) { Set(b, EntryOffsetAt(1), -1); }, ResourceError::NegativeField},
    {"NegativeEntrySize", [](Bytes& b) { Set(b, EntrySizeAt(0), -4); }, ResourceError::NegativeField},
};

class ZibPakBadArchiveTest : public ZibPakTest, public ::testing::WithParamInterface<BadArchive> {};

TEST_P(ZibPakBadArchiveTest, IsRefusedWithAReasonAndChangesNothing)
{
    Bytes bytes = ArchiveBytes({{"Xoyal_a", TextBytes("aaaa")}, {"Xoyal_b", TextBytes("bb")}});
    // 12 + 6 + 128 bytes. The offsets in the table hold only for this layout, so a change to the
    // entries must change them too.
    ASSERT_EQ(bytes.size(), 146u);
    GetParam().Spoil(bytes);
    const std::string bad = (dir_ / "bad.pak").string();
    WriteBytes(bad, bytes);
    const std::string good = Archive("good.pak", {{"Xounds_g", TextBytes("g")}});

    // First an object that has opened nothing: it must stay empty, and a save from it must not
    // create the target.
    zibPAK fresh;
    const ResourceResult r = fresh.OpenQ2Pak(bad);
    EXPECT_EQ(r.Error, GetParam().Expected) << r.Reason;
    EXPECT_NE(r.Reason.find(bad), std::string::npos) << r.Reason;
    EXPECT_EQ(fresh.FileLoaded(), "");
    EXPECT_EQ(fresh.NumEntrys(), 0);
    EXPECT_FALSE(fresh.SaveFileFromPAK(0, (dir_ / "out").string()).Ok());
    EXPECT_FALSE(fs::exists(dir_ / "out"));

    // Then one that already holds a good archive: the failed open must not cost it its path or
    // directory.
    zibPAK opened;
    ASSERT_TRUE(opened.OpenQ2Pak(good).Ok());
    EXPECT_EQ(opened.OpenQ2Pak(bad).Error, GetParam().Expected);
    EXPECT_EQ(opened.FileLoaded(), good);
    EXPECT_EQ(WithoutPadding(opened.EntryName(0)), "Xounds_g");
}

INSTANTIATE_TEST_SUITE_P(Every, ZibPakBadArchiveTest, ::testing::ValuesIn(BadArchives),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(ZibPakTest, MissingOrUnreadableArchiveIsRefused)
{
    zibPAK pak;
    const ResourceResult missing = pak.OpenQ2Pak((dir_ / "none.pak").string());
    EXPECT_EQ(missing.Error, ResourceError::System);
    // For a System error, Number() carries the errno value.
    EXPECT_EQ(missing.Number(), ENOENT);
    EXPECT_EQ(pak.OpenQ2Pak(dir_.Path().string()).Error, ResourceError::NotRegularFile);
    EXPECT_EQ(pak.FileLoaded(), "");
}

TEST_F(ZibPakTest, EmptyEntryWritesEmptyFileAndLongerTargetIsCut)
{
    zibPAK pak;
    ASSERT_TRUE(pak.OpenQ2Pak(Archive("a.pak", {{"Xoyal_empty", {}}, {"Xoyal_abc", TextBytes("abc")}})).Ok());
    const fs::path target = dir_ / "target";
    // The target starts longer than both entries, so old bytes left behind the new contents would
    // show.
    WriteBytes(target, Bytes(100, 0xEE));
    ASSERT_TRUE(pak.SaveFileFromPAK(1, target.string()).Ok());
    EXPECT_EQ(ReadBytes(target), TextBytes("abc"));
    ASSERT_TRUE(pak.SaveFileFromPAK(0, target.string()).Ok());
    EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(ZibPakTest, NeverWritesThroughASymbolicLinkOrIntoAFolder)
{
    zibPAK pak;
    ASSERT_TRUE(pak.OpenQ2Pak(Archive("a.pak", {{"Xoyal_a", TextBytes("evil")}})).Ok());
    const fs::path victim = dir_ / "victim";
    WriteBytes(victim, TextBytes("precious"));
    fs::create_symlink(victim, dir_ / "link");
    EXPECT_EQ(pak.SaveFileFromPAK(0, (dir_ / "link").string()).Error, ResourceError::NotRegularFile);
    EXPECT_EQ(ReadBytes(victim), TextBytes("precious"));
    // Opening a dangling link for writing could create the file it points to, so the test also
    // checks that "nowhere" did not appear.
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
    EXPECT_FALSE(pak.SaveFileFromPAK(0, (dir_ / "dangling").string()).Ok());
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    EXPECT_FALSE(pak.SaveFileFromPAK(0, dir_.Path().string()).Ok());
}

TEST_F(ZibPakTest, IndexOutsideTheDirectoryIsRefused)
{
    zibPAK pak;
    ASSERT_TRUE(pak.OpenQ2Pak(Archive("a.pak", {{"Xoyal_a", TextBytes("a")}})).Ok());
    // Below the range, the first index past it, and the largest value. A size of 0 is also what an
    // empty entry gives, so only the save reports BadIndex.
    for (const std::int32_t id : {-1, 1, Max32}) {
        EXPECT_EQ(pak.EntryName(id), "");
        EXPECT_EQ(pak.EntrySize(id), 0);
        EXPECT_EQ(pak.SaveFileFromPAK(id, (dir_ / "out").string()).Error, ResourceError::BadIndex);
    }
    EXPECT_FALSE(fs::exists(dir_ / "out"));
}

TEST_F(ZibPakTest, ArchiveChangedAfterOpeningIsNotReadPastItsEnd)
{
    const std::string path = Archive("a.pak", {{"Xoyal_a", TextBytes("aaaa")}});
    zibPAK pak;
    ASSERT_TRUE(pak.OpenQ2Pak(path).Ok());
    // Leaves the header and two of the four data bytes. The entry ends at 16, past the new end at
    // 14, so the bounds checked on opening no longer hold and saving must check again.
    fs::resize_file(path, 14);
    EXPECT_EQ(pak.SaveFileFromPAK(0, (dir_ / "out").string()).Error, ResourceError::EntryPastEnd);
    // ENOENT shows that a save goes back to the archive by its path and does not rely on a file
    // kept open.
    fs::remove(path);
    EXPECT_EQ(pak.SaveFileFromPAK(0, (dir_ / "out").string()).Number(), ENOENT);
    EXPECT_FALSE(fs::exists(dir_ / "out"));
}

} // namespace
} // namespace corvane::test
