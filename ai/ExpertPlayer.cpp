#include "ai/ExpertPlayer.h"

#include "ai/DealSampler.h"
#include "ai/PlayEvidence.h"
#include "ai/PlayOut.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvane {

namespace {

// Card plays worked through for one choice, counting those of the trials in
// the play-outs: this bounds its time. The count of deals follows from the
// position and the seed alone.
constexpr long PlaysPerChoice = 500'000;
constexpr int MinDeals = 60;
constexpr int MaxDeals = 1200;

// A hundredth of an outcome's worth is the tricks of this hand, so that a
// match already won or lost still takes what tricks it can.
constexpr double TrickShareWeight = 0.01;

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

// The cards the seat may play, lowest id first.
struct Candidates {
    std::array<int, 16> Cards{};
    int Count = 0;
};

Candidates CandidatesOf(const SeatKnowledge& k)
{
    Candidates c;
    for (CardMask legal = LegalCards(k.Hand, k.Trick); legal != 0 && c.Count < 16; legal &= legal - 1) {
        c.Cards[static_cast<std::size_t>(c.Count++)] = LowestCard(legal);
    }
    return c;
}

PlayState StartOf(const SeatKnowledge& k, const SampledDeal& deal)
{
    PlayState s;
    s.Hands = deal.Hands;
    s.Played = k.Played;
    s.Undealt = deal.Undealt;
    s.Trick = k.Trick;
    s.ToPlay = k.Seat;
    s.Players = k.PlayerCount;
    return s;
}

// Among cards worth the same the lowest rank goes: the higher may be worth
// more later.
int BestCandidate(const Candidates& c, const std::array<double, 16>& worth)
{
    int best = 0;
    for (int i = 1; i < c.Count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(best);
        if (worth[n] > worth[b] || (worth[n] == worth[b] && RankIndexOf(c.Cards[n]) < RankIndexOf(c.Cards[b]))) {
            best = i;
        }
    }
    return best;
}

} // namespace

std::uint64_t ExpertSeedOf(std::uint32_t gameSeed) { return Mix(0x436F7276616E65ull ^ gameSeed); }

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
    return (1.0 - TrickShareWeight) * winChance + TrickShareWeight * share;
}

int16 ExpertCard(const SeatKnowledge& k, std::uint64_t seed)
{
    const Candidates c = CandidatesOf(k);
    if (c.Count <= 1) {
        return c.Count == 1 ? static_cast<int16>(c.Cards[0]) : int16{-1};
    }
    std::array<double, 16> worth{};
    ExpertRandom random(Mix(seed ^ PositionKey(k)));
    // Before anyone has played by the book this hand, every deal is as
    // likely as any other.
    const PlayEvidence evidence = EvidenceOf(k);
    std::optional<DealChain> chain;
    if (evidence.Count > 0) {
        chain.emplace(k, evidence, random);
    }
    long work = 0;
    for (int d = 0; d < MaxDeals && (d < MinDeals || work < PlaysPerChoice); ++d) {
        const SampledDeal deal = chain ? chain->Next() : SampleDeal(k, random);
        const PlayState start = StartOf(k, deal);
        for (int i = 0; i < c.Count; ++i) {
            PlayState s = start;
            PlayCard(s, c.Cards[static_cast<std::size_t>(i)]);
            work += 1 + PlayOutLookingAhead(s, k.Seat, k.Partnerships);
            worth[static_cast<std::size_t>(i)] += OutcomeWorth(k, s.Tricks);
        }
    }
    return static_cast<int16>(c.Cards[static_cast<std::size_t>(BestCandidate(c, worth))]);
}

int16 ExpertCard(const SeatView& v, std::uint64_t seed) { return ExpertCard(KnowledgeOf(v), seed); }

} // namespace corvane
