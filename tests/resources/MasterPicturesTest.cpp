#include "resources/MasterPictures.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <filesystem>

namespace corvane {
namespace {

std::vector<std::uint8_t> OneByte(std::uint8_t b) { return {b}; }

TEST(MasterPictures, SmallerMasterServesWhereItKeepsThePictureAsSharp)
{
    MasterPictures masters;
    masters.Keep("2C.png", OneByte(4));
    masters.Keep("2c-2X.png", OneByte(2)); // letter case as a packed tree may have it
    masters.Keep("Paper.png", OneByte(4));
    masters.Keep("Paper-2x.png", OneByte(2));
    masters.Keep("Cloth.jpg", OneByte(4)); // no smaller cloth

    struct Case {
        const char* Master;
        double Scale;
        bool Smooth;
        int Want; // which bytes, 0 for none
    };
    const Case cases[] = {
        {"2C.png", 1.0, false, 2},    {"2C.png", 1.33, false, 2},  {"2C.png", 1.6, false, 2},
        {"2C.png", 1.8, false, 4},    {"2C.png", 2.0, false, 2},   {"2C.png", 2.01, false, 4},
        {"2C.png", 3.6, false, 4},    {"Paper.png", 1.8, true, 2}, {"Paper.png", 2.01, true, 4},
        {"Cloth.jpg", 1.5, true, 4},  {"3C.png", 1.5, false, 0},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t>* found = masters.FindFor(c.Master, c.Scale, c.Smooth);
        EXPECT_EQ(found == nullptr ? 0 : (*found)[0], c.Want) << c.Master << " at " << c.Scale;
    }
}

TEST(MasterPictures, LargerMastersNoScaleOfTheDesktopUsesAreNotRead)
{
    test::ScratchFolder program;
    const std::filesystem::path folder = program / "res" / "Master";
    std::filesystem::create_directories(folder);
    test::WriteBytes(folder / "2C.png", OneByte(4));
    test::WriteBytes(folder / "2C-2x.png", OneByte(2));
    test::WriteBytes(folder / "Cloth.jpg", OneByte(4)); // no smaller one: always read

    MasterPictures small; // a 1280 x 800 desktop: k = 1.33 at most
    small.ReadFrom(program.Path(), 1.33);
    EXPECT_EQ(small.Find("2C.png"), nullptr);
    ASSERT_NE(small.Find("2C-2x.png"), nullptr);
    ASSERT_NE(small.Find("Cloth.jpg"), nullptr);
    // A window moved to a larger screen is made from what there is.
    ASSERT_NE(small.FindFor("2C.png", 3.6, false), nullptr);
    EXPECT_EQ((*small.FindFor("2C.png", 3.6, false))[0], 2);

    MasterPictures large; // 1920 x 1080: k = 1.8 needs the larger card masters
    large.ReadFrom(program.Path(), 1.8);
    EXPECT_NE(large.Find("2C.png"), nullptr);
    EXPECT_NE(large.Find("2C-2x.png"), nullptr);
}

TEST(MasterPictures, SmallerMasterNameKeepsTheExtension)
{
    EXPECT_EQ(SmallMasterNameOf("2C.png"), "2C-2x.png");
    EXPECT_EQ(SmallMasterNameOf("Cloth.jpg"), "Cloth-2x.jpg");
    EXPECT_EQ(SmallMasterNameOf("a.b.png"), "a.b-2x.png");
}

} // namespace
} // namespace corvane
