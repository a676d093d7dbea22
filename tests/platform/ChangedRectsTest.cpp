/*
 * Checks the list of screen areas that need drawing again. Rectangles added after a Reset are cut
 * to the table, dropped if empty, and merged where they overlap. Once there are more than the list
 * can hold, it falls back to the whole table until the next Reset. InPixels then turns the result
 * into back-buffer pixels with the same edge mapping as the blits.
 */
#include "platform/ChangedRects.h"
#include "platform/ScaledBlit.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

bool Same(const BlitRect& a, const BlitRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

std::vector<BlitRect> RectsAfter(std::initializer_list<BlitRect> added)
{
    // The result is copied out into a vector because the list is local to this function.
    ChangedRects changes;
    changes.Reset(800, 600);
    for (const BlitRect& r : added)
        changes.Add(r);
    return {changes.Rects().begin(), changes.Rects().end()};
}

TEST(ChangedRects, OverlappingRectanglesMergeAlsoThroughOneThatJoinsThemLater)
{
    struct Case {
        const char* Name;
        std::initializer_list<BlitRect> Added;
        std::vector<BlitRect> Expected;
    };
    // Right and bottom are exclusive, so rectangles that meet at x 10 share no pixel and stay
    // apart. In "a third joins two" the last one overlaps the first at x 8 to 10 and the second at
    // x 20 to 22, and all three become 0 to 30.
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
        {"a third joins two", {{0, 0, 10, 10}, {20, 0, 30, 10}, {8, 2, 22, 4}}, {{0, 0, 30, 10}}},
        {"the merged one reaches another", {{0, 0, 10, 10}, {0, 20, 10, 30}, {5, 5, 12, 22}}, {{0, 0, 12, 30}}},
        {"cut to the table", {{-20, -5, 10, 10}, {790, 590, 900, 700}}, {{0, 0, 10, 10}, {790, 590, 800, 600}}},
        {"empty or off the table", {{5, 5, 5, 9}, {900, 0, 950, 10}, {3, 9, 8, 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<BlitRect> got = RectsAfter(c.Added);
        ASSERT_EQ(got.size(), c.Expected.size());
        // The order of the result is left open. Equal sizes plus a match for each expected
        // rectangle are enough, since the expected ones in a case differ from each other.
        for (const BlitRect& want : c.Expected) {
            bool found = false;
            for (const BlitRect& r : got)
                found = found || Same(r, want);
            EXPECT_TRUE(found) << want.Left << "," << want.Top << " - " << want.Right << "," << want.Bottom;
        }
    }
}

TEST(ChangedRects, MoreThanItHoldsIsTheWholeTableAndStaysSo)
{
    ChangedRects changes;
    changes.Reset(800, 600);
    // Steps of 20 with a width of 10 leave gaps, so nothing merges and every slot is used. The row
    // stays on the 800 wide table only while Capacity is at most 40.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(ChangedRects::Capacity); ++i)
        changes.Add({i * 20, 0, i * 20 + 10, 10});
    EXPECT_FALSE(changes.Whole());
    EXPECT_EQ(changes.Rects().size(), ChangedRects::Capacity);
    // Overlaps none of the others, so it cannot be absorbed and needs a slot that is no longer
    // there.
    changes.Add({0, 100, 10, 110});
    ASSERT_TRUE(changes.Whole());
    changes.Add({0, 200, 10, 210});
    ASSERT_EQ(changes.Rects().size(), 1u);
    EXPECT_TRUE(Same(changes.Rects()[0], {0, 0, 800, 600}));

    changes.Reset(800, 600);
    EXPECT_FALSE(changes.Whole());
    EXPECT_TRUE(changes.Empty());
}

// In pixels each edge lands where a blit's own edge lands, so a blit inside
// a rectangle stays inside it at any scale; the whole table is the whole
// back buffer.
TEST(ChangedRects, InPixelsTheEdgesMapAsEveryBlitMapsItsOwn)
{
    for (const double k : {1.0, 4.0 / 3.0, 1.8, 2.7}) {
        SCOPED_TRACE(k);
        const std::int32_t w = ScaledEdge(800, k);
        const std::int32_t h = ScaledEdge(600, k);
        ChangedRects changes;
        changes.Reset(800, 600);
        changes.Add({13, 7, 115, 160});
        const auto part = changes.InPixels(k, w, h);
        ASSERT_EQ(part.size(), 1u);
        // The width is the difference of two mapped edges. Scaling the width by itself could round
        // differently and miss the right edge by a pixel.
        EXPECT_EQ(part[0], (PixelRect{ScaledEdge(13, k), ScaledEdge(7, k), ScaledEdge(115, k) - ScaledEdge(13, k),
                                      ScaledEdge(160, k) - ScaledEdge(7, k)}));
        // The whole table replaces the smaller rectangle added before, so a single area comes
        // back.
        changes.AddWhole();
        const auto whole = changes.InPixels(k, w, h);
        ASSERT_EQ(whole.size(), 1u);
        EXPECT_EQ(whole[0], (PixelRect{0, 0, w, h}));
    }
}

} // namespace
} // namespace corvane
