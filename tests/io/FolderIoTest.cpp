#include "io/FolderIo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "corvane-io-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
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
    for (const char* name : {"sounds", "SOUNDS", "Sounds"})
        fs::create_directory(dir / name);
    FileDescriptor folder;
    ASSERT_TRUE(OpenFolder(dir.Shown(), folder).Ok());
    EXPECT_EQ(FindNoCase(folder.Get(), "Sounds"), "Sounds");
    EXPECT_EQ(FindNoCase(folder.Get(), "sOUNDS"), "SOUNDS"); // the smallest of the matches
    EXPECT_EQ(FindNoCase(folder.Get(), "Sound"), std::nullopt);
}

} // namespace
} // namespace corvane::test
