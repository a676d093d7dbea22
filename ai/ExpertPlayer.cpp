#include "ai/ExpertPlayer.h"

#include "ai/DealSampler.h"
#include "ai/PlayOut.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Card plays worked through for one choice, whatever the hand: this bounds
// the time of a choice, and fixes it by the position alone.
constexpr long PlaysPerChoice = 600'000;
constexpr int MinDeals = 60;
constexpr int MaxDeals = 1200;

// How far the margin between two sides moves per trick still to be played,
// as a variance: a trick goes to one of the players, or to one of two sides.
double MarginVariancePerTrick(const SeatKnowledge& k) { return k.Partnerships ? 1.0 : 2.0 / k.PlayerCount; }

constexpr std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t PositionKey(const SeatKnowledge& k)
{
    std::uint64_t key = Mix(static_cast<std::uint64_t>(k.Seat) << 8 | static_cast<std::uint64_t>(k.HandNo));
    key = Mix(key ^ k.Hand);
    for (int i = 0; i < k.PlayCount; ++i) {
        const PlayRec& play = k.Plays[static_cast<std::size_t>(i)];
        key = Mix(key ^ (static_cast<std::uint64_t>(play.Seat) << 8 | static_cast<std::uint64_t>(play.Card)));
    }
    key = Mix(key ^ k.Played);
    for (int total : k.Totals) {
        key = Mix(key ^ static_cast<std::uint64_t>(total));
    }
    return key;
}

// The chance that a lead of `margin` holds over the tricks still to come;
// `edge` is +1/2 where a tie is won and -1/2 where it is lost.
double ChanceToStayAhead(double margin, double edge, double variance)
{
    if (variance <= 0) {
        return margin + edge > 0 ? 1.0 : 0.0;
    }
    return 0.5 * std::erfc(-(margin + edge) / std::sqrt(2.0 * variance));
}

int CardsLeftToPlay(const SeatKnowledge& k)
{
    int left = 0;
    for (int seat = 0; seat < k.PlayerCount; ++seat) {
        left += k.Held[static_cast<std::size_t>(seat)];
    }
    return left;
}

} // namespace

std::uint64_t ExpertSeedOf(std::uint32_t gameSeed) { return Mix(0x436F7276616E65ull ^ gameSeed); }

int DealsFor(int legal, int playsLeft)
{
    if (legal <= 1) {
        return 0;
    }
    const long deals = PlaysPerChoice / (static_cast<long>(legal) * std::max(playsLeft, 1));
    return static_cast<int>(std::clamp<long>(deals, MinDeals, MaxDeals));
}

double OutcomeWorth(const SeatKnowledge& k, const std::array<int, 4>& tricksFromNow)
{
    std::array<int, 4> tricks = k.Taken; // this hand, by side
    for (int seat = 0; seat < k.PlayerCount; ++seat) {
        tricks[static_cast<std::size_t>(SideOf(k, seat))] += tricksFromNow[static_cast<std::size_t>(seat)];
    }
    const int own = SideOf(k, k.Seat);
    const int humanSide = SideOf(k, 0);
    const double variance = MarginVariancePerTrick(k) * k.TricksAfterThisHand;
    double winChance = 1.0;
    for (int side = 0; side < SideCount(k); ++side) {
        if (side == own) {
            continue;
        }
        const auto o = static_cast<std::size_t>(side);
        const auto m = static_cast<std::size_t>(own);
        const double margin = (k.Totals[m] + tricks[m]) - (k.Totals[o] + tricks[o]);
        // A tie goes to the human.
        const double edge = side == humanSide ? -0.5 : 0.5;
        winChance *= ChanceToStayAhead(margin, edge, variance);
    }
    const double share = static_cast<double>(tricks[static_cast<std::size_t>(own)]) / std::max(k.CardsPerPlayer, 1);
    // The first hand counts its tricks alone, the last only the match.
    const double matchWeight = k.HandsPerMatch > 1 ? static_cast<double>(k.HandNo - 1) / (k.HandsPerMatch - 1) : 1.0;
    return (1.0 - matchWeight) * share + matchWeight * winChance;
}

int16 ExpertCard(const SeatKnowledge& k, std::uint64_t seed)
{
    CardMask legal = LegalCards(k.Hand, k.Trick);
    if (legal == 0) {
        return -1;
    }
    std::array<int, 16> candidates{};
    int count = 0;
    for (; legal != 0 && count < static_cast<int>(candidates.size()); legal &= legal - 1) {
        candidates[static_cast<std::size_t>(count++)] = LowestCard(legal);
    }
    if (count == 1) {
        return static_cast<int16>(candidates[0]);
    }

    ExpertRandom random(Mix(seed ^ PositionKey(k)));
    const int deals = DealsFor(count, CardsLeftToPlay(k));
    std::array<double, 16> worth{};
    for (int d = 0; d < deals; ++d) {
        const SampledDeal deal = SampleDeal(k, random);
        PlayState start;
        start.Hands = deal.Hands;
        start.Played = k.Played;
        start.Undealt = deal.Undealt;
        start.Trick = k.Trick;
        start.ToPlay = k.Seat;
        start.Players = k.PlayerCount;
        for (int i = 0; i < count; ++i) {
            PlayState s = start;
            PlayCard(s, candidates[static_cast<std::size_t>(i)]);
            PlayOut(s);
            worth[static_cast<std::size_t>(i)] += OutcomeWorth(k, s.Tricks);
        }
    }
    // Among cards worth the same, the lowest rank is kept back least.
    int best = 0;
    for (int i = 1; i < count; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(best);
        if (worth[c] > worth[b] ||
            (worth[c] == worth[b] && RankIndexOf(candidates[c]) < RankIndexOf(candidates[b]))) {
            best = i;
        }
    }
    return static_cast<int16>(candidates[static_cast<std::size_t>(best)]);
}

int16 ExpertCard(const SeatView& v, std::uint64_t seed) { return ExpertCard(KnowledgeOf(v), seed); }

} // namespace corvane
