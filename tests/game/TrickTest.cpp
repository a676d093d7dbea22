#include "game/Rules.h"

#include "Positions.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct TrickCase {
    std::string_view Table;
    int32 Family; // winning family
    int16 Rank;   // its rank index
    int16 Index;  // winning position on the table
};

TEST(CompareTrick, FindsTheCardLeadingTheTrick)
{
    const TrickCase cases[] = {
        {"C9", FamilyC, 7, 0},
        {"C9 C12 C3", FamilyC, 10, 1},
        {"C9 C3 C12 C16", FamilyC, 14, 3},
        {"C9 H4", FamilyH, 2, 1},
        {"C9 H4 H16", FamilyH, 2, 1},    // a higher trump of the same family does not win
        {"C9 H4 C16", FamilyH, 2, 1},    // nor a higher led card once trumped
        {"C9 H4 D2", FamilyD, 0, 2},     // overtrump
        {"C9 S16 D5", FamilyC, 7, 0},    // third families never take the lead
        {"S5 C2", FamilyC, 0, 1},        // C trumps S: the cycle wraps
        {"D5 S2 C16 H3", FamilyH, 1, 3}, // four trumps in a row
        {"H9 D2 H16 S3", FamilyS, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        auto g = test::NewGame();
        test::SetTable(*g, c.Table);
        const TrickLead lead = CompareTrick(TrickOf(*g), g->TableCount);
        EXPECT_EQ(lead.Family, c.Family);
        EXPECT_EQ(lead.Rank, c.Rank);
        EXPECT_EQ(lead.Index, c.Index);
    }
}

TEST(CompareTrick, LooksOnlyAtTheCardsAskedFor)
{
    auto g = test::NewGame();
    test::SetTable(*g, "C9 C3 H4");
    EXPECT_EQ(CompareTrick(TrickOf(*g), 2).Family, FamilyC);
    EXPECT_EQ(CompareTrick(TrickOf(*g), 2).Index, 0);
    EXPECT_EQ(CompareTrick(TrickOf(*g), 0).Family, FamilyC);
}

TEST(WinningFamily, IsDefinedForOneToThreeCardsOnly)
{
    const std::pair<std::string_view, int32> cases[] = {
        {"", FamilyC},
        {"D9", FamilyD},
        {"D9 S4", FamilyS},
        {"H9 D2 S3", FamilyS},
        {"H9 D2 S3 H10", FamilyC}, // four cards: C, though S leads
    };
    for (const auto& [table, family] : cases) {
        SCOPED_TRACE(table);
        auto g = test::NewGame();
        test::SetTable(*g, table);
        EXPECT_EQ(WinningFamily(TrickOf(*g)), family);
    }
}

} // namespace
} // namespace corvane
