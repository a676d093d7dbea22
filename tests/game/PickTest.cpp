#include "game/Rules.h"

#include "Positions.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct Point {
    int32 X;
    int32 Y;
};

TEST(PickHumanCard, HitsOnlyStrictlyInsideTheCard)
{
    struct EdgeCase {
        float CardX;
        Point Click;
        int16 Expected;
    };
    // One card 102 x 153 at (CardX, 420).
    const EdgeCase cases[] = {
        {100, {101, 421}, 0},    {100, {201, 572}, 0},    {100, {150, 500}, 0},
        {100, {100, 500}, -1},   {100, {202, 500}, -1},   {100, {150, 420}, -1},
        {100, {150, 573}, -1},   {100, {99, 500}, -1},    {100, {150, 600}, -1},
        {100.5f, {101, 500}, 0}, {100.5f, {100, 500}, -1}, {100.5f, {202, 500}, 0}, // float position
        {100.5f, {203, 500}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "card at " << c.CardX << ", click " << c.Click.X << "," << c.Click.Y);
        auto g = test::NewGame();
        test::SetHumanHand(*g, "C3");
        g->Seat[0].Hand[0].X = c.CardX;
        EXPECT_EQ(PickHumanCard(*g, c.Click.X, c.Click.Y), c.Expected);
        EXPECT_EQ(g->PickLocked, c.Expected >= 0);
        EXPECT_EQ(g->HumanCardPicked, c.Expected >= 0);
    }
}

// Slots 0, 1, 2 start at x 155, 188, 221 and are 102 wide: x 170 hits slot 0
// only, x 200 slots 0 and 1, x 230 all three, x 280 slots 1 and 2.
TEST(PickHumanCard, PrefersTheTopCardAndLooksBeneathAnIllegalOne)
{
    struct OverlapCase {
        std::string_view Table;
        std::string_view Hand;
        int32 ClickX;
        int16 Expected;
    };
    const OverlapCase cases[] = {
        {"", "C3 H5", 200, 1},     // both legal: the top card
        {"", "C3 H5", 170, 0},
        {"C9", "C3 H5", 200, 0},   // H 5 illegal on top, the C 3 beneath is picked
        {"C9", "C3 H5", 280, -1},  // illegal, nothing legal beneath
        {"C9", "H5 C3", 200, 1},
        {"C9", "D4 H5 S6", 230, 1}, // void in C: the H under the S, over the D
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "table \"" << c.Table << "\" hand \"" << c.Hand << "\" x " << c.ClickX);
        auto g = test::NewGame();
        test::SetTable(*g, c.Table);
        test::SetHumanHand(*g, c.Hand);
        EXPECT_EQ(PickHumanCard(*g, c.ClickX, 500), c.Expected);
        EXPECT_EQ(g->PickLocked, c.Expected >= 0);
    }
}

TEST(PickHumanCard, SkipsCardsThatAreGoneOrTravelling)
{
    auto g = test::NewGame();
    test::SetHumanHand(*g, "C3 H5 S6");
    g->Seat[0].Hand[2].Moving = true;
    g->Seat[0].Hand[1].Present = false;
    EXPECT_EQ(PickHumanCard(*g, 230, 500), 0); // on all three
    g->PickLocked = false;
    EXPECT_EQ(PickHumanCard(*g, 300, 500), -1); // only on the travelling card
}

TEST(PickHumanCard, PicksOnceUntilUnlocked)
{
    auto g = test::NewGame();
    test::SetHumanHand(*g, "C3 H5");
    EXPECT_EQ(PickHumanCard(*g, 200, 500), 1);
    EXPECT_TRUE(g->PickLocked);
    EXPECT_TRUE(g->HumanCardPicked);
    EXPECT_EQ(PickHumanCard(*g, 200, 500), -1); // the button still held
    EXPECT_EQ(PickHumanCard(*g, 170, 500), -1);

    g->PickLocked = false;
    EXPECT_EQ(PickHumanCard(*g, 170, 500), 0);
}

} // namespace
} // namespace corvane
