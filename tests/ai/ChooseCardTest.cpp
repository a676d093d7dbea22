#include "ai/ComputerPlayer.h"

#include "Positions.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ChoiceCase {
    test::Position Position;
    std::string_view Expected;
    int16 Seat = 1;
};

TEST(ChooseCard, PlaysTheBestScoringLegalCard)
{
    const ChoiceCase cases[] = {
        // Leading: highest value, a master H card gets 8 more.
        {{"", "C16 H9 S3", "", "D2"}, "C16"},
        {{"", "S3 H9 C16", "", "C5"}, "C16"},
        {{"", "D15 H16", "D2 D3 D4", "C2"}, "H16"},        // 14 + 8 beats 16.3
        {{"", "D15 H14", "D2 D3 D4 H15", "H16"}, "H14"},   // master through pile and deck card
        {{"", "D15 H15", "D2 D3 D4", "S2"}, "D15"},        // H 16 unseen: no bonus
        {{"", "C16 D15", "D2 D3 D4", "S2"}, "D15"},        // a master C gets nothing
        // Following: the cheapest winner, but third of four the dearest.
        {{"C9", "C3 C12 C15"}, "C12"},
        {{"C9 C5", "C3 C12 C15"}, "C15"},
        {{"C9 C5", "C3 C12 C15", "", "D2", 3}, "C12"},     // last of three
        {{"C9 C5 C4", "C3 C12 C15"}, "C12"},               // last of four
        {{"C9 C5", "C3 C8 C15"}, "C15"},                   // third of four, one winner
        // Must follow the led family, even when a trump would win.
        {{"C9", "H5 C3"}, "C3"},
        {{"C9 H4", "C3 C15 H10 S2"}, "C3"},                // trumped: the C 15 does not win
        // Void: the cheapest card of the trumping family.
        {{"C9", "S2 H12 H3 D5"}, "H3"},
        {{"C9 H4", "D14 S2 H16 D7"}, "D7"},                // overtrump over H
        {{"C9 H4 D2", "S16 H5 S2"}, "S2"},
        {{"S9", "D2 C12 C4"}, "C4"},                       // C trumps S
        // Void in both: nothing wins, the cheapest card goes.
        {{"C9", "D5 S9 S2"}, "S2"},
        // Equal scores: the earliest candidate.
        {{"", "C10 D10", "", "S2"}, "C10"},
        {{"", "D10 C10", "", "S2"}, "D10"},
        {{"S9", "D7 H7", "", "C2"}, "D7"},
        {{"S9", "H7 D7", "", "C2"}, "H7"},
        // A single card is played whatever it scores.
        {{"C9", "D5"}, "D5"},
        {{"C9 H4", "H16"}, "H16"},
        {{"", "S2"}, "S2"},
        // The same choice for any seat, the human's included.
        {{"C9", "C3 C12 C15"}, "C12", 0},
        {{"C9 C5", "C3 C12 C15"}, "C15", 2},
        {{"C9 C5", "C3 C12 C15"}, "C15", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seat " << c.Seat << " table \"" << c.Position.Table << "\" hand \""
                                        << c.Position.Hand << "\" piles \"" << c.Position.Piles << "\" undealt "
                                        << c.Position.Undealt << " players " << c.Position.Players);
        auto g = test::NewGame(c.Position.Players);
        test::SetUp(*g, c.Position, c.Seat);
        EXPECT_EQ(ChooseCard(SeatViewOf(*g, c.Seat)), test::CardId(c.Expected));
    }
}

TEST(EvaluateHand, ScoresWinnersLosersAndForbiddenCards)
{
    struct ScoreCase {
        test::Position Position;
        std::array<float, 4> Scores;
    };
    const ScoreCase cases[] = {
        {{"C9", "C3 C12 C15"}, {-4.3f, 188.7f, 183.7f}},
        {{"C9 C5", "C3 C12 C15"}, {-5.4f, 212.4f, 217.4f}},           // third of four: 200 + V
        {{"C9", "C3 H5"}, {-2.1f, ForbiddenScore}},                   // the trump would score 97
        {{"C9 H4", "D7 H16 S2"}, {93.9f, ForbiddenScore, ForbiddenScore}}, // trump: 100 - V
        {{"", "H16 S3", "", "C2"}, {22.0f, 1.0f}},                    // leading: V, master H + 8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "table \"" << c.Position.Table << "\" hand \"" << c.Position.Hand << "\"");
        auto g = test::NewGame();
        test::SetUp(*g, c.Position, 1);
        const SeatView v = SeatViewOf(*g, 1);
        const CandidateList hand = BuildCandidates(v);
        const auto evals = EvaluateHand(v, hand);
        for (int i = 0; i < hand.Count; ++i) {
            EXPECT_FLOAT_EQ(evals[static_cast<std::size_t>(i)].Score, c.Scores[static_cast<std::size_t>(i)])
                << "candidate " << i;
        }
    }
}

TEST(ChooseCard, TakesATrickFromItsPartnerAsFromAnyone)
{
    // Seat 1 led the C 9, the human followed low; seat 3, seat 1's partner,
    // is third of four and plays its dearest winner either way.
    for (const bool partnerships : {false, true}) {
        auto g = test::NewGame(4, partnerships);
        test::SetUp(*g, {"C9 C3", "C4 C12 C16"}, 3);
        EXPECT_EQ(ChooseCard(SeatViewOf(*g, 3)), test::CardId("C16")) << "partnerships " << partnerships;
    }
}

TEST(ChooseCard, PlaysOnlyCardsStillHeld)
{
    auto g = test::NewGame();
    test::SetUp(*g, {"", "S2 C3"}, 1);
    g->Seat[1].HandCount = 1; // the C 3 slot is stale
    EXPECT_EQ(ChooseCard(SeatViewOf(*g, 1)), test::CardId("S2"));

    g->Seat[1].HandCount = 0;
    EXPECT_EQ(ChooseCard(SeatViewOf(*g, 1)), -1);

    // A seat that does not exist holds nothing.
    test::SetHandIds(*g, 3, "S2 C3");
    for (const int16 seat : {int16{-1}, int16{4}})
        EXPECT_EQ(ChooseCard(SeatViewOf(*g, seat)), -1) << "seat " << seat;
}

} // namespace
} // namespace corvane
