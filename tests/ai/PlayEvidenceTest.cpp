// The book's player plays a card it scores highest, so the true hands never
// make one of its choices unlikely, and the chain of deals settles where few
// choices are unlikely.

#include "ChoicePositions.h"

#include "ai/DealSampler.h"
#include "ai/PlayEvidence.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

CardMask MaskOf(const SeatRec& seat)
{
    CardMask m = 0;
    for (int i = 0; i < seat.HandCount; ++i) {
        m |= Bit(seat.HandIds[static_cast<std::size_t>(i)]);
    }
    return m;
}

using test::MatchCase;

class Evidence : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Evidence, TheTrueHandsMakeNoChoiceOfTheBookUnlikelyAndTheChainSettlesNearThem)
{
    int choices = 0;
    long chainUnlikely = 0;
    long freeUnlikely = 0;
    test::ForEveryChoice(test::MatchOptions(GetParam(), 8, 1), [&](const GameData& g, const SeatView& v) {
        const SeatKnowledge k = KnowledgeOf(v);
        const PlayEvidence e = EvidenceOf(k);
        for (int seat = 0; seat < g.PlayerCount; ++seat) {
            if (seat != v.Seat) {
                EXPECT_EQ(UnlikelyChoices(e, seat, MaskOf(g.Seat[static_cast<std::size_t>(seat)]), Bit(v.UndealtCard)),
                          0)
                    << "seat " << seat << " seen by " << v.Seat << " in hand " << v.HandNo;
            }
        }
        choices += e.Count;
        if (e.Count < 6) {
            return;
        }
        ExpertRandom random(7);
        DealChain chain(k, e, random);
        for (int i = 0; i < 20; ++i) {
            chain.Next();
            chainUnlikely += chain.Unlikely();
            const SampledDeal free = SampleDeal(k, random);
            for (int seat = 0; seat < g.PlayerCount; ++seat) {
                if (seat != v.Seat) {
                    freeUnlikely += UnlikelyChoices(e, seat, free.Hands[static_cast<std::size_t>(seat)], free.Undealt);
                }
            }
        }
    });
    EXPECT_GT(choices, 0);
    // Deals drawn without regard to the choices make several of them
    // unlikely; the chain's deals, far fewer.
    EXPECT_LT(chainUnlikely * 4, freeUnlikely);
}

INSTANTIATE_TEST_SUITE_P(Seats, Evidence,
                         ::testing::Values(MatchCase{"three_players", 3, false}, MatchCase{"four_players", 4, false},
                                           MatchCase{"partnerships", 4, true}),
                         test::MatchName);

} // namespace
} // namespace corvane
