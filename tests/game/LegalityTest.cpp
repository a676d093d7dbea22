#include "game/Rules.h"

#include "Positions.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct LegalityCase {
    std::string_view Table;
    std::string_view Hand;
    std::string_view Card;
    PlayVerdict Expected;
};

constexpr auto Legal = PlayVerdict::Legal;
constexpr auto MustFollowLed = PlayVerdict::MustFollowLed;
constexpr auto MustTrump = PlayVerdict::MustTrump;

int SlotOf(const GameData& g, std::string_view card)
{
    const int16 id = test::CardId(card);
    for (int slot = 0; slot < HandSlotsUsed; ++slot) {
        if (g.Seat[0].Hand[static_cast<std::size_t>(slot)].Card == id) {
            return slot;
        }
    }
    ADD_FAILURE() << card << " is not in the hand";
    return 0;
}

TEST(JudgeHumanCard, AppliesFollowThenTrump)
{
    const LegalityCase cases[] = {
        // Leading: anything goes.
        {"", "C3 H5 S9", "C3", Legal},
        {"", "C3 H5 S9", "S9", Legal},
        // The led family is always legal, whatever is winning.
        {"C9", "C3 H5", "C3", Legal},
        {"C9 H4", "C3 D5", "C3", Legal},
        {"C9 H4", "C3 D5", "D5", MustFollowLed},
        {"C9 H4 D2", "C16 S2", "S2", MustFollowLed},
        // C led, not trumped: without C, H is required if held.
        {"C9", "H5 S9 D3", "H5", Legal},
        {"C9", "H5 S9 D3", "S9", MustTrump},
        {"C9", "H5 S9 D3", "D3", MustTrump},
        {"C9", "D5 S9", "D5", Legal},
        {"C9", "D5 S9", "S9", Legal},
        // C trumped by H: D is required; a higher H would not win.
        {"C9 H4", "D2 H16 S3", "D2", Legal},
        {"C9 H4", "D2 H16 S3", "H16", MustTrump},
        {"C9 H4", "D2 H16 S3", "S3", MustTrump},
        {"C9 H4", "H16 S3", "H16", Legal},
        {"C9 H4", "H16 S3", "S3", Legal},
        // Overtrumped by D: the fourth player must play S.
        {"C9 H4 D2", "S2 H3", "S2", Legal},
        {"C9 H4 D2", "S2 H3", "H3", MustTrump},
        {"C9 H4 D2", "H3 D16", "D16", Legal},
        // S led: C trumps S.
        {"S9", "C2 D16", "D16", MustTrump},
        {"S9", "C2 D16", "C2", Legal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "table \"" << c.Table << "\" hand \"" << c.Hand << "\" card " << c.Card);
        auto g = test::NewGame();
        test::SetTable(*g, c.Table);
        test::SetHumanHand(*g, c.Hand);
        const int slot = SlotOf(*g, c.Card);
        EXPECT_EQ(JudgeHumanCard(*g, slot), c.Expected);
        EXPECT_EQ(IsLegalForHuman(*g, slot), c.Expected == Legal);
    }
}

TEST(JudgeHumanCard, PartnerWinningStillMustBeTrumped)
{
    // Seat 2 led the C 9, seat 1 followed low: the human's partner is winning.
    auto g = test::NewGame(4, true);
    test::SetTable(*g, "C9 C3");
    test::SetHumanHand(*g, "S4 H2 D7");
    EXPECT_TRUE(IsLegalForHuman(*g, 1));
    EXPECT_EQ(JudgeHumanCard(*g, 0), MustTrump);
    EXPECT_EQ(JudgeHumanCard(*g, 2), MustTrump);
}

TEST(HumanHasFamily, CountsOnlyCardsStillInSlotsZeroToTwelve)
{
    auto g = test::NewGame();
    test::SetHumanHand(*g, "C3 H5");
    g->Seat[0].Hand[0].Present = false; // the C 3 has been played
    g->Seat[0].Hand[13].Card = test::CardId("D4");
    g->Seat[0].Hand[13].Present = true; // beyond the slots that take part in play
    EXPECT_FALSE(HumanHasFamily(*g, FamilyC));
    EXPECT_TRUE(HumanHasFamily(*g, FamilyH));
    EXPECT_FALSE(HumanHasFamily(*g, FamilyD));

    // So a played C no longer obliges the human to follow.
    test::SetTable(*g, "C9");
    EXPECT_TRUE(IsLegalForHuman(*g, 1));
}

} // namespace
} // namespace corvane
