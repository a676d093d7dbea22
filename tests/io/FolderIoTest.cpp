/*
 * Looks up files in real temporary folders by paths whose letter case differs from the names on
 * disk. ReadTreeFile and TreeReader are judged by two results: whether the read succeeded and
 * which path they report in shown. FindNoCase searches through an open descriptor, while
 * FolderIndex answers from names it was built with or was given later. Both follow one rule: an
 * exact name wins, and otherwise the smallest variant does.
 */
#include "io/FolderIo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <functional>
#include <optional>
#include <string>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string that
        // ends in them.
        std::string pattern = (fs::temp_directory_path() / "corvane-io-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        // By now the pattern holds the name of the folder that was really made.
        path_ = pattern;
    }
    // A copy would remove the same folder a second time, or while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
        // With an error code remove_all reports failure without throwing, and an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

    fs::path operator/(const std::string& name) const { return path_ / name; }
    std::string Shown() const { return path_.string(); }

private:
    fs::path path_;
};

TEST(ReadTreeFileTest, EachComponentMatchesTheNameOnDisk)
{
    TempDir dir;
    fs::create_directories(dir / "res/Sounds");
    fs::create_directories(dir / "res/Bitmaps");
    std::ofstream(dir / "res/Sounds/CARD_FLIP.WAV") << "x";
    std::ofstream(dir / "res/Bitmaps/mouse.bmp") << "y";

    struct Case {
        const char* Relative;
        bool Read;
        fs::path Shown; // the path on disk, or as far as it was found
    };
    // In the last case the middle folder "royal" is missing, so the shown path stops there and
    // "2C.BMP" is not appended.
    const Case cases[] = {
        {"res/sounds/card_flip.wav", true, dir / "res/Sounds/CARD_FLIP.WAV"},
        {"RES\\bitmaps\\MOUSE.BMP", true, dir / "res/Bitmaps/mouse.bmp"},
        // A component with no match is kept as written.
        {"res/sounds/New.wav", false, dir / "res/Sounds/New.wav"},
        {"res/royal/2C.BMP", false, dir / "res/royal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Relative);
        std::vector<std::uint8_t> bytes;
        std::string shown;
        EXPECT_EQ(ReadTreeFile(dir.Shown(), c.Relative, 16, bytes, shown).Ok(), c.Read);
        EXPECT_EQ(shown, c.Shown.string());
        if (c.Read) {
            EXPECT_EQ(bytes.size(), 1u);
        }
    }
}

TEST(FindNoCaseTest, TheExactNameWinsOverOtherCaseVariantsAndElseTheSmallest)
{
    TempDir dir;
    // The three names can only exist side by side on a file system that tells case apart.
    for (const char* name : {"sounds", "SOUNDS", "Sounds"})
        fs::create_directory(dir / name);
    FileDescriptor folder;
    ASSERT_TRUE(OpenFolder(dir.Shown(), folder).Ok());
    const FolderIndex index(folder.Get());
    // Wrapping both lookups in one std::function type lets the same expectations run over each.
    for (const auto& find : {std::function<std::optional<std::string>(std::string_view)>(
                                 [&](std::string_view n) { return FindNoCase(folder.Get(), n); }),
                             std::function<std::optional<std::string>(std::string_view)>(
                                 [&](std::string_view n) { return index.Find(n); })}) {
        EXPECT_EQ(find("Sounds"), "Sounds");
        // Capitals sort before small letters, so "SOUNDS" comes before "Sounds" and "sounds".
        EXPECT_EQ(find("sOUNDS"), "SOUNDS"); // the smallest of the matches
        EXPECT_EQ(find("Sound"), std::nullopt);
    }
}

TEST(FolderIndexTest, NamesAddedAndRemovedAreFoundAsTheFolderWouldShowThem)
{
    FolderIndex index; // a folder just made
    EXPECT_EQ(index.Find("2C.BMP"), std::nullopt);
    index.Add("2c.bmp");
    EXPECT_EQ(index.Find("2C.BMP"), "2c.bmp");
    index.Add("2C.BMP");
    EXPECT_EQ(index.Find("2C.BMP"), "2C.BMP");
    EXPECT_EQ(index.Find("2c.BMP"), "2C.BMP"); // "2C.BMP" < "2c.bmp"
    index.Remove("2C.BMP");
    EXPECT_EQ(index.Find("2C.BMP"), "2c.bmp");
    index.Remove("2c.bmp");
    EXPECT_EQ(index.Find("2c.bmp"), std::nullopt);
}

TEST(ReadTreeFileTest, ATreeReaderFindsEveryFileOfAFolderAndOnesWrittenSince)
{
    TempDir dir;
    fs::create_directories(dir / "res/Royal");
    for (int i = 0; i < 50; ++i)
        std::ofstream(dir / ("res/Royal/card" + std::to_string(i) + ".bmp")) << i;
    TreeReader reader(dir.Shown());
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::uint8_t> bytes;
        std::string shown;
        ASSERT_TRUE(reader.Read("RES/royal/CARD" + std::to_string(i) + ".BMP", 16, bytes, shown).Ok());
        EXPECT_EQ(shown, (dir / ("res/Royal/card" + std::to_string(i) + ".bmp")).string());
        // A file that came after the folder was read is still found as written.
        if (i == 10)
            std::ofstream(dir / "res/Royal/late.bmp") << "late";
    }
    // late.bmp was written after eleven reads from the same folder, so names remembered from an
    // earlier listing would not include it.
    std::vector<std::uint8_t> bytes;
    std::string shown;
    EXPECT_TRUE(reader.Read("res/Royal/late.bmp", 16, bytes, shown).Ok());
}

} // namespace
} // namespace corvane::test
