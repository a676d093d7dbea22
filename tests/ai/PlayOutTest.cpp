// The expert plays deals out in its head by the book's rule over card
// masks. Wherever the book's player chooses in whole matches, the card the
// play-out gives it, from the true hands and the undealt card it reads, must
// score as high as the book's own choice (among equal scores the book takes
// its earliest slot, which a deal in the head does not have).

#include "ChoicePositions.h"

#include "ai/ComputerPlayer.h"
#include "ai/PlayOut.h"
#include "ai/SeatKnowledge.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// The game as it truly stands, every hand open.
PlayState TrueState(const GameData& g, const SeatView& v)
{
    const SeatKnowledge k = KnowledgeOf(v);
    PlayState s;
    for (int seat = 0; seat < g.PlayerCount; ++seat) {
        s.Hands[static_cast<std::size_t>(seat)] = MaskOf(g.Seat[static_cast<std::size_t>(seat)]);
    }
    s.Played = k.Played;
    s.Undealt = Bit(v.UndealtCard);
    s.Trick = k.Trick;
    s.ToPlay = v.Seat;
    s.Players = g.PlayerCount;
    return s;
}

float ScoreOf(const SeatView& v, const CandidateList& hand, const std::array<CardEval, MaxCandidates>& evals,
              int card)
{
    for (int i = 0; i < hand.Count; ++i) {
        if (hand.Ids[static_cast<std::size_t>(i)] == card) {
            return evals[static_cast<std::size_t>(i)].Score;
        }
    }
    ADD_FAILURE() << "card " << card << " is not in seat " << v.Seat << "'s hand";
    return ForbiddenScore;
}

using test::MatchCase;

class PlayOutByTheBook : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PlayOutByTheBook, ChoosesACardTheBookScoresHighest)
{
    int positions = 0;
    int sameCard = 0;
    test::ForEveryChoice(test::MatchOptions(GetParam(), 3, 2), [&](const GameData& g, const SeatView& v) {
        const CandidateList hand = BuildCandidates(v);
        const auto evals = EvaluateHand(v, hand);
        const float best = std::max_element(evals.begin(), evals.begin() + hand.Count, [](const auto& a, const auto& b) {
                               return a.Score < b.Score;
                           })->Score;
        const int card = BookCard(TrueState(g, v));
        EXPECT_EQ(ScoreOf(v, hand, evals, card), best)
            << "seat " << v.Seat << " in hand " << v.HandNo << " with " << v.TableCount << " cards on the table";
        sameCard += card == ChooseCard(v) ? 1 : 0;
        ++positions;
    });
    EXPECT_GT(positions, 0);
    // Ties are rare enough that nearly every card is the book's own.
    EXPECT_GT(sameCard, positions * 9 / 10);
}

TEST_P(PlayOutByTheBook, PlaysEveryCardOfTheHandAndCountsEachTrickOnce)
{
    test::ForEveryChoice(test::MatchOptions(GetParam(), 4, 1), [&](const GameData& g, const SeatView& v) {
        PlayState s = TrueState(g, v);
        const int tricksLeft = v.Seat >= 0 ? g.Seat[static_cast<std::size_t>(v.Seat)].HandCount : 0;
        PlayOut(s);
        int tricks = 0;
        for (int seat = 0; seat < g.PlayerCount; ++seat) {
            EXPECT_EQ(s.Hands[static_cast<std::size_t>(seat)], 0u);
            tricks += s.Tricks[static_cast<std::size_t>(seat)];
        }
        EXPECT_EQ(tricks, tricksLeft);
        EXPECT_EQ(s.Trick.Count, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Seats, PlayOutByTheBook,
                         ::testing::Values(MatchCase{"three_players", 3, false}, MatchCase{"four_players", 4, false},
                                           MatchCase{"partnerships", 4, true}),
                         test::MatchName);

} // namespace
} // namespace corvane
