// The expert level, wherever a seat chooses in whole simulated matches: it
// plays only cards the rules allow, it reads nothing its seat cannot see,
// and the deals it thinks through keep to every void the play has shown.

#include "ChoicePositions.h"

#include "ai/DealSampler.h"
#include "ai/ExpertPlayer.h"
#include "ai/PlayEvidence.h"
#include "ai/SeatKnowledge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace corvane {
namespace {

using test::MatchCase;

constexpr std::uint32_t MatchSeed = 11;

sim::SimOptions ExpertMatch(const MatchCase& c, const SeatLevels& levels)
{
    sim::SimOptions o = test::MatchOptions(c, MatchSeed, 1);
    o.Levels = levels;
    o.SleepWhenQuiet = true;
    return o;
}

constexpr SeatLevels AllExpert{OpponentLevel::Expert, OpponentLevel::Expert, OpponentLevel::Expert,
                               OpponentLevel::Expert};
// The human's seat and one opponent at the expert level, the others by the
// book: the deals are then weighed by the book seats' choices too.
constexpr SeatLevels MixedLevels{OpponentLevel::Expert, OpponentLevel::Book, OpponentLevel::Expert,
                                 OpponentLevel::Book};

bool IsExpertSeat(const GameData& g, int seat) { return g.Levels[static_cast<std::size_t>(seat)] == OpponentLevel::Expert; }

FamilySet FamiliesOf(const SeatView& v)
{
    FamilySet held{};
    for (int i = 0; i < v.HandCount; ++i) {
        held[static_cast<std::size_t>(v.Cards.CardFamily[static_cast<std::size_t>(v.HandIds[static_cast<std::size_t>(i)])])] =
            true;
    }
    return held;
}

bool InHand(const SeatView& v, int16 card)
{
    return std::find(v.HandIds.begin(), v.HandIds.begin() + v.HandCount, card) != v.HandIds.begin() + v.HandCount;
}

// The families each seat cannot hold, worked out from the hand's record by
// the game's own play rule: had the seat held a card of a family, the card
// it played would not have been allowed.
std::array<FamilySet, 4> VoidsByTheRules(const GameData& g)
{
    std::array<FamilySet, 4> voids{};
    TableCards trick{};
    for (int p = 0; p < g.PlayCount; ++p) {
        const int count = p % g.PlayerCount;
        const PlayRec& play = g.Plays[static_cast<std::size_t>(p)];
        const TrickView t{g.Cards, trick, static_cast<int16>(count)};
        const auto played = static_cast<std::size_t>(g.Cards.CardFamily[static_cast<std::size_t>(play.Card)]);
        for (std::size_t family = 0; family < FamilyCount; ++family) {
            FamilySet held{};
            held[played] = true;
            held[family] = true;
            if (JudgeCard(t, held, play.Card) != PlayVerdict::Legal) {
                voids[static_cast<std::size_t>(play.Seat)][family] = true;
            }
        }
        trick[static_cast<std::size_t>(count)].Card = play.Card;
    }
    return voids;
}

class Expert : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Expert, PlaysOnlyCardsTheRulesAllow)
{
    for (const SeatLevels& levels : {AllExpert, MixedLevels}) {
        int choices = 0;
        test::ForEveryChoice(ExpertMatch(GetParam(), levels), [&](const GameData& g, const SeatView& v) {
            if (!IsExpertSeat(g, v.Seat)) {
                return;
            }
            const int16 card = ExpertCard(v, ExpertSeedOf(MatchSeed));
            ASSERT_TRUE(InHand(v, card)) << "seat " << v.Seat << " in hand " << v.HandNo << " chose " << card;
            EXPECT_EQ(JudgeCard(TrickOf(v), FamiliesOf(v), card), PlayVerdict::Legal)
                << "seat " << v.Seat << " in hand " << v.HandNo << " with " << v.TableCount << " on the table";
            ++choices;
        });
        const auto expertSeats = std::count(levels.begin(), levels.begin() + GetParam().Players, OpponentLevel::Expert);
        // A seat plays 55 cards in a match.
        EXPECT_EQ(choices, 55 * expertSeats) << "every card of the expert seats was chosen here";
    }
}

// The cards the seat cannot see (the other hands and the undealt card)
// dealt out again, each family among the places that held it, so every void
// the play has shown still holds and every hand keeps its size. The deck is
// rewritten to match. Returns how many cards changed place.
int ExchangeUnseenCards(GameData& g, int16 seat, std::mt19937& random)
{
    const auto undealt = static_cast<std::size_t>(std::clamp(4 * g.Cards.CardsPerHand[static_cast<std::size_t>(g.HandNo)],
                                                             0, static_cast<int>(g.Deck.size()) - 1));
    std::array<int16, DeckCards> becomes{};
    for (int16 card = 0; card < DeckCards; ++card) {
        becomes[static_cast<std::size_t>(card)] = card;
    }
    std::array<int, DeckCards> place{};
    int moved = 0;
    for (int family = 0; family < FamilyCount; ++family) {
        std::vector<int16> cards;
        const auto take = [&](int16 card, int where) {
            if (card >= 0 && card < DeckCards && g.Cards.CardFamily[static_cast<std::size_t>(card)] == family) {
                cards.push_back(card);
                place[static_cast<std::size_t>(card)] = where;
            }
        };
        for (int16 s = 0; s < g.PlayerCount; ++s) {
            const SeatRec& other = g.Seat[static_cast<std::size_t>(s)];
            for (int i = 0; s != seat && i < other.HandCount; ++i) {
                take(other.HandIds[static_cast<std::size_t>(i)], s);
            }
        }
        take(g.Deck[undealt].Card, 4);
        std::vector<int16> dealt = cards;
        std::shuffle(dealt.begin(), dealt.end(), random);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            becomes[static_cast<std::size_t>(cards[i])] = dealt[i];
            moved += place[static_cast<std::size_t>(cards[i])] != place[static_cast<std::size_t>(dealt[i])] ? 1 : 0;
        }
    }
    const auto exchange = [&](int16& card) {
        if (card >= 0 && card < DeckCards) {
            card = becomes[static_cast<std::size_t>(card)];
        }
    };
    for (int16 s = 0; s < g.PlayerCount; ++s) {
        if (s == seat) {
            continue;
        }
        SeatRec& other = g.Seat[static_cast<std::size_t>(s)];
        for (int i = 0; i < other.HandCount; ++i) {
            exchange(other.HandIds[static_cast<std::size_t>(i)]);
        }
        for (CardRec& rec : other.Hand) {
            if (rec.Present) {
                exchange(rec.Card);
            }
        }
    }
    // The deck past the undealt card and the seat's own dealt cards stay.
    for (std::size_t i = 0; i <= undealt; ++i) {
        exchange(g.Deck[i].Card);
        exchange(g.ShuffleDrawn[i]);
    }
    return moved;
}

TEST_P(Expert, ExchangingTheCardsItCannotSeeKeepsItsChoice)
{
    std::mt19937 random(2026);
    int positions = 0;
    int moved = 0;
    test::ForEveryChoice(ExpertMatch(GetParam(), MixedLevels), [&](const GameData& g, const SeatView& v) {
        if (!IsExpertSeat(g, v.Seat) || v.HandCount < 2) {
            return;
        }
        const std::uint64_t seed = ExpertSeedOf(MatchSeed);
        const int16 card = ExpertCard(v, seed);
        auto other = std::make_unique<GameData>(g);
        moved += ExchangeUnseenCards(*other, v.Seat, random);
        EXPECT_EQ(ExpertCard(SeatViewOf(*other, v.Seat), seed), card)
            << "seat " << v.Seat << " in hand " << v.HandNo << " with " << v.TableCount << " on the table";
        ++positions;
    });
    EXPECT_GT(positions, 0);
    EXPECT_GT(moved, positions) << "the exchanges moved cards between places";
}

// What a sampled deal must be: the seat's own hand, every other seat as many
// unseen cards as it holds and none of a family it cannot hold, one unseen
// card for the undealt one, and no card twice.
void ExpectFits(const GameData& g, const SeatView& v, const SampledDeal& deal, const std::array<FamilySet, 4>& voids)
{
    const SeatKnowledge k = KnowledgeOf(v);
    const CardMask unseen = UnseenCards(k);
    EXPECT_EQ(deal.Hands[static_cast<std::size_t>(v.Seat)], k.Hand);
    CardMask all = deal.Hands[static_cast<std::size_t>(v.Seat)];
    for (int seat = 0; seat < g.PlayerCount; ++seat) {
        const CardMask hand = deal.Hands[static_cast<std::size_t>(seat)];
        if (seat != v.Seat) {
            EXPECT_EQ(hand & ~unseen, 0u) << "seat " << seat << " is dealt a card already seen";
            EXPECT_EQ(CountCards(hand), g.Seat[static_cast<std::size_t>(seat)].HandCount) << "seat " << seat;
            EXPECT_EQ(all & hand, 0u) << "a card dealt twice";
            all |= hand;
        }
        for (CardMask m = hand; m != 0; m &= m - 1) {
            const int family = g.Cards.CardFamily[static_cast<std::size_t>(LowestCard(m))];
            EXPECT_FALSE(voids[static_cast<std::size_t>(seat)][static_cast<std::size_t>(family)])
                << "seat " << seat << " is dealt family " << family << ", which it has shown it lacks";
        }
    }
    EXPECT_EQ(CountCards(deal.Undealt), 1);
    EXPECT_EQ(deal.Undealt & ~unseen, 0u);
    EXPECT_EQ(deal.Undealt & all, 0u);
}

TEST_P(Expert, EverySampledDealKeepsToTheVoidsThePlayShowed)
{
    int voidsShown = 0;
    test::ForEveryChoice(ExpertMatch(GetParam(), MixedLevels), [&](const GameData& g, const SeatView& v) {
        const auto voids = VoidsByTheRules(g);
        for (int seat = 0; seat < g.PlayerCount; ++seat) {
            voidsShown += static_cast<int>(std::count(voids[static_cast<std::size_t>(seat)].begin(),
                                                      voids[static_cast<std::size_t>(seat)].end(), true));
        }
        const SeatKnowledge k = KnowledgeOf(v);
        ExpertRandom random(static_cast<std::uint64_t>(v.HandNo) * 1000 + static_cast<std::uint64_t>(v.PlayCount));
        for (int i = 0; i < 4; ++i) {
            ExpectFits(g, v, SampleDeal(k, random), voids);
        }
        const PlayEvidence e = EvidenceOf(k);
        if (e.Count > 0) {
            DealChain chain(k, e, random);
            for (int i = 0; i < 4; ++i) {
                ExpectFits(g, v, chain.Next(), voids);
            }
        }
    });
    EXPECT_GT(voidsShown, 0) << "the matches showed voids";
}

INSTANTIATE_TEST_SUITE_P(Seats, Expert,
                         ::testing::Values(MatchCase{"three_players", 3, false}, MatchCase{"four_players", 4, false},
                                           MatchCase{"partnerships", 4, true}),
                         test::MatchName);

} // namespace
} // namespace corvane
