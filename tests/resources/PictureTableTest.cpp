// The picture table reaches every picture of Graphics once, and the master
// check misses none of its masters.

#include "resources/PictureTable.h"
#include "resources/ScaledGraphics.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace corvane {
namespace {

// Every surface and font the table is drawn with, by its name in Graphics.
std::map<const void*, std::string> EverySlot(const Graphics& gfx)
{
    // The keys are addresses inside this one gfx, so they match only pointers obtained from the
    // same object. Void pointers let surfaces and fonts share the map.
    std::map<const void*, std::string> slots = {
        {&gfx.SurfBackground, "SurfBackground"}, {&gfx.SurfCardBack, "SurfCardBack"},
        {&gfx.SurfScorePage, "SurfScorePage"},   {&gfx.SurfLineHorz, "SurfLineHorz"},
        {&gfx.SurfLineHorz2, "SurfLineHorz2"},   {&gfx.SurfLineVert, "SurfLineVert"},
        {&gfx.SurfMouse, "SurfMouse"},           {&gfx.FontHandParker, "FontHandParker"},
        {&gfx.FontDigit, "FontDigit"},           {&gfx.FontDeluxe, "FontDeluxe"},
    };
    // With the 10 slots above, the 60 cards and the 11 sheets (0 to 10 inclusive) make 81 slots.
    for (std::size_t id = 0; id < 60; ++id)
        slots[&gfx.SurfCard[id]] = "SurfCard[" + std::to_string(id) + "]";
    for (std::size_t k = 0; k <= 10; ++k)
        slots[&gfx.FontSheet[k]] = "FontSheet[" + std::to_string(k) + "]";
    return slots;
}

TEST(PictureTable, ReachesEverySlotOfGraphicsOnceWithAFileAndAMaster)
{
    const Graphics gfx;
    std::map<const void*, std::string> missing = EverySlot(gfx);
    std::set<const void*> reached;
    for (const PictureEntry& entry : PictureEntries()) {
        const Surface* surface = SurfaceIn(gfx, entry);
        const clsDXBitmapFont* font = FontIn(gfx, entry);
        // Compares two null tests, which differ only if exactly one pointer is set; an entry with
        // both or neither stops the test.
        ASSERT_NE(surface == nullptr, font == nullptr) << entry.File << ": a surface or a font";
        const void* slot = surface != nullptr ? static_cast<const void*>(surface) : font;
        // A slot reached twice is reported here and skipped, because its name has already left
        // missing and the erase below would report it again with the wrong reason.
        if (!reached.insert(slot).second) {
            ADD_FAILURE() << entry.File << " goes where another picture went";
            continue;
        }
        // Erasing by key returns how many were removed, so 0 means the entry points at something
        // EverySlot does not list.
        EXPECT_EQ(missing.erase(slot), 1u) << entry.File << " goes to no picture of Graphics";
        // A sheet font takes its font's picture; everything else is loaded and made.
        if (SharedFontIn(gfx, entry) == nullptr) {
            EXPECT_NE(entry.File, "") << EverySlot(gfx)[slot];
            EXPECT_NE(entry.Master, "") << EverySlot(gfx)[slot];
        }
    }
    // Whatever was not erased above was reached by no entry.
    for (const auto& [slot, name] : missing)
        ADD_FAILURE() << name << " is not in the table";
}

// The set folds masters shared by several entries into one name, and entries without a master are
// passed over.
std::set<std::string> EveryMaster()
{
    std::set<std::string> masters;
    for (const PictureEntry& entry : PictureEntries())
        if (!entry.Master.empty())
            masters.insert(entry.Master);
    return masters;
}

MasterPictures MastersWithout(const std::string& leftOut, bool smaller = false)
{
    MasterPictures masters;
    for (const std::string& name : EveryMaster())
        if (name != leftOut)
            masters.Keep(smaller ? SmallMasterNameOf(name) : name, {1});
    return masters;
}

TEST(HasEveryMaster, EitherSizeOfEachMasterWillDo)
{
    EXPECT_TRUE(HasEveryMaster(MastersWithout("")));
    EXPECT_TRUE(HasEveryMaster(MastersWithout("", true)));
    EXPECT_FALSE(HasEveryMaster(MasterPictures{}));
}

TEST(HasEveryMaster, FailsWithoutAnyOneOfThem)
{
    // Leaves out one master at a time, in both sizes, so a check that overlooks a single name
    // fails with that name shown.
    for (const std::string& name : EveryMaster()) {
        EXPECT_FALSE(HasEveryMaster(MastersWithout(name))) << name;
        EXPECT_FALSE(HasEveryMaster(MastersWithout(name, true))) << name;
    }
}

} // namespace
} // namespace corvane
