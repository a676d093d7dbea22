/*
 * Checks how picture files become 16-bit surfaces: their colours and size, the PictureStore that
 * finds a loaded picture again by its path, and the report of a failed load. The fixture writes
 * real BMP files with SDL into a scratch folder. Each test has its own fixture and its own stores,
 * so no picture carries over from one test to the next.
 */
#include "platform/SurfaceLoad.h"
#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvane {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    Uint8 R, G, B;
};

class SurfaceLoad : public ::testing::Test {
protected:

    // A 24-bit bitmap file of the given pixels, rows top to bottom.
    std::string WriteBitmap(const char* name, int width, int height, const Rgb* pixels)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
        EXPECT_NE(s, nullptr);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Rows lie pitch bytes apart, which can be more than width * 3: three pixels take
                // 9 bytes, but a padded row may take 12. RGB24 keeps its bytes in memory in the
                // order R, G, B.
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
                const Rgb& c = pixels[y * width + x];
                p[0] = c.R;
                p[1] = c.G;
                p[2] = c.B;
            }
        const std::string path = (dir_.Path() / name).string();
        EXPECT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
        return path;
    }

    test::ScratchFolder dir_;
};

constexpr std::array<Rgb, 6> TwoRows = {{
    {255, 0, 255}, {255, 255, 255}, {255, 0, 0}, // key colour, white, red
    {0, 0, 0}, {8, 4, 8}, {250, 2, 250},         // black, one step of each channel, near key
}};

TEST_F(SurfaceLoad, ConvertsToRgb565AtThePicturesOwnSize)
{
    const std::string path = WriteBitmap("six.bmp", 3, 2, TwoRows.data());
    PictureStore store;
    Surface s;
    // The call returns a report only when it fails, so a false result means success.
    ASSERT_FALSE(CreateSurfaceFromFile(s, path, store));
    EXPECT_EQ(s.Width, 3);
    EXPECT_EQ(s.Height, 2);
    EXPECT_FALSE(s.HasKey);
    // The format keeps the top 5, 6 and 5 bits. {8, 4, 8} becomes 1, 1, 1, which is 0x0800 +
    // 0x0020 + 0x0001 = 0x0821. {250, 2, 250} becomes 31, 0, 31, the same value as the key colour,
    // so the plain conversion turns this near-key pixel into the key.
    const std::array<std::uint16_t, 6> expected{KeyColour, 0xFFFF, 0xF800, 0x0000, 0x0821, KeyColour};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.Row(i / 3)[i % 3], expected[static_cast<std::size_t>(i)]) << i;
}

TEST_F(SurfaceLoad, LoadsAgainFromMemoryAfterTheFileIsDeleted)
{
    const std::string path = WriteBitmap("line.bmp", 3, 2, TwoRows.data());
    PictureStore store;
    Surface first;
    ASSERT_FALSE(CreateSurfaceFromFile(first, path, store));
    fs::remove(path);
    first.Pixels[0] = 0x1234; // each surface is its own copy

    Surface second;
    ASSERT_FALSE(CreateSurfaceFromFile(second, path, store));
    EXPECT_EQ(second.Width, 3);
    // With the file gone the pixels can only come from the store, and the 0x1234 written into the
    // first surface must not show up here.
    EXPECT_EQ(second.Pixels[0], KeyColour);
}

TEST_F(SurfaceLoad, AFailedLoadReportsAndLeavesTheSurface)
{
    const std::string notAPicture = (dir_.Path() / "notes.bmp").string();
    std::ofstream(notAPicture) << "not a picture";
    for (const std::string& path : {(dir_.Path() / "missing.bmp").string(), notAPicture}) {
        SCOPED_TRACE(path);
        PictureStore store;
        Surface s;
        // A mark: it is still there after the failed load only if the surface was left alone.
        s.Width = 7;
        const auto report = CreateSurfaceFromFile(s, path, store);
        ASSERT_TRUE(report);
        const std::string start = "Error in function CreateSurfaceFromFile() \r\nError Number: 1\r\n";
        EXPECT_EQ(report->Number, 1);
        EXPECT_EQ(report->Text.substr(0, start.size()), start);
        EXPECT_GT(report->Text.size(), start.size()); // SDL's description follows
        EXPECT_EQ(s.Width, 7);
        EXPECT_EQ(store.Find(path), nullptr);
    }
}

// The paper and the cloth are loaded dithered: a key pixel stays exactly
// the key, a near-key colour never becomes it, and a flat colour keeps its
// mean.
TEST_F(SurfaceLoad, DitheredLoadKeepsTheKeyAndOnlyTheKey)
{
    const std::string path = WriteBitmap("six.bmp", 3, 2, TwoRows.data());
    PictureStore store;
    Surface s;
    ASSERT_FALSE(LoadPictureAs(s, "six", path, store, "", PictureConversion::Dithered));
    ASSERT_EQ(s.Width, 3);
    EXPECT_EQ(s.Row(0)[0], KeyColour);
    EXPECT_EQ(s.Row(0)[1], 0xFFFF);
    EXPECT_EQ(s.Row(1)[0], 0x0000);
    // The plain conversion makes this pixel the key, which would turn it transparent in a keyed
    // draw, so the dithered one has to keep it off that value.
    EXPECT_NE(s.Row(1)[2], KeyColour);
}

} // namespace
} // namespace corvane
