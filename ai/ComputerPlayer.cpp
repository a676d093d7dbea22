#include "ai/ComputerPlayer.h"

#include "game/Rules.h"
#include "game/CardModel.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {

namespace {

constexpr int HighestRankIndex = 14;
constexpr float MasterHBonus = 8.0f;
constexpr float WinBonus = 100.0f;
constexpr float NoScoreYet = -30000.0f;

bool IsCardId(int16 card) { return card >= 0 && card < DeckCards; }

void MarkKnown(KnownCards& known, int16 card)
{
    if (IsCardId(card)) {
        known.Known[static_cast<std::size_t>(card)] = true;
    }
}

template <std::size_t N>
void MarkRecords(KnownCards& known, const std::array<CardRec, N>& recs, int count)
{
    count = std::clamp(count, 0, static_cast<int>(N));
    for (int i = 0; i < count; ++i) {
        MarkKnown(known, recs[static_cast<std::size_t>(i)].Card);
    }
}

// The one card the deal never reaches this hand; never shown, read anyway.
int16 UndealtCard(const GameData& g)
{
    const int position = std::clamp(4 * CardsThisHand(g), 0, static_cast<int>(g.Deck.size()) - 1);
    return g.Deck[static_cast<std::size_t>(position)].Card;
}

// Known cards of the card's family whose rank index compares to its own as asked.
template <class Compare>
int16 CountKnownOfFamily(const GameData& g, const KnownCards& known, int16 card, Compare compare)
{
    const int32 family = CardFamilyOf(g, card);
    const int16 rank = CardRankIndexOf(g, card);
    int16 count = 0;
    for (int16 id = 0; id < DeckCards; ++id) {
        if (known.Known[static_cast<std::size_t>(id)] && CardFamilyOf(g, id) == family &&
            compare(CardRankIndexOf(g, id), rank)) {
            ++count;
        }
    }
    return count;
}

bool OneToThreeOnTable(const GameData& g) { return g.TableCount >= 1 && g.TableCount <= 3; }

float LeadScore(const GameData& g, const KnownCards& known, int16 card, const CardEval& e)
{
    if (CardFamilyOf(g, card) == FamilyH && IsMaster(g, known, card)) {
        return e.Value + MasterHBonus;
    }
    return e.Value;
}

// A follower wins with its cheapest card that wins, except third of four,
// which wins with its most valuable one; a card that cannot win is thrown
// cheapest first.
float FollowScore(const GameData& g, const CardEval& e)
{
    float score = -e.Value;
    if (e.WinsByFollowing) {
        if (g.TableCount == 2 && g.PlayerCount == 4) {
            score = e.Value;
        }
        score += WinBonus;
    }
    if (e.WinsNow) {
        score += WinBonus;
    }
    return score;
}

FamilySet FamiliesIn(const GameData& g, const CandidateList& hand)
{
    FamilySet held{};
    for (int32 family = 0; family < FamilyCount; ++family) {
        held[static_cast<std::size_t>(family)] = HandHasFamily(g, hand, family);
    }
    return held;
}

void ForbidIllegal(const GameData& g, const CandidateList& hand, std::array<CardEval, MaxCandidates>& evals)
{
    const FamilySet held = FamiliesIn(g, hand);
    for (int i = 0; i < hand.Count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (JudgeCard(g, held, hand.Ids[k]) != PlayVerdict::Legal) {
            evals[k].Score = ForbiddenScore;
        }
    }
}

// Highest score; among equals the earliest candidate (lowest hand slot).
int BestCandidate(const std::array<CardEval, MaxCandidates>& evals, int count)
{
    float best = NoScoreYet;
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        const float score = evals[static_cast<std::size_t>(i)].Score;
        if (score > best) {
            best = score;
            chosen = i;
        }
    }
    return chosen;
}

} // namespace

CandidateList BuildCandidates(const GameData& g, int16 seat)
{
    CandidateList hand;
    if (seat < 0 || seat >= static_cast<int16>(g.HandIds.size())) {
        return hand;
    }
    const auto s = static_cast<std::size_t>(seat);
    hand.Count = std::clamp<int>(g.HandCount[s], 0, MaxCandidates);
    std::copy_n(g.HandIds[s].begin(), hand.Count, hand.Ids.begin());
    return hand;
}

bool HandHasFamily(const GameData& g, const CandidateList& hand, int32 family)
{
    return std::any_of(hand.Ids.begin(), hand.Ids.begin() + hand.Count,
                       [&](int16 card) { return CardFamilyOf(g, card) == family; });
}

KnownCards CollectKnownCards(const GameData& g, const CandidateList& hand)
{
    KnownCards known;
    for (std::size_t p = 0; p < g.Pile.size(); ++p) {
        MarkRecords(known, g.Pile[p], g.PileCount[p]);
    }
    MarkRecords(known, g.Table, g.TableCount);
    for (int i = 0; i < hand.Count; ++i) {
        MarkKnown(known, hand.Ids[static_cast<std::size_t>(i)]);
    }
    MarkKnown(known, UndealtCard(g));
    return known;
}

int16 KnownHigher(const GameData& g, const KnownCards& known, int16 card)
{
    return CountKnownOfFamily(g, known, card, [](int16 other, int16 own) { return other > own; });
}

int16 KnownLower(const GameData& g, const KnownCards& known, int16 card)
{
    return CountKnownOfFamily(g, known, card, [](int16 other, int16 own) { return other < own; });
}

bool IsMaster(const GameData& g, const KnownCards& known, int16 card)
{
    return KnownHigher(g, known, card) == HighestRankIndex - CardRankIndexOf(g, card);
}

float CardValue(const GameData& g, const KnownCards& known, int16 card)
{
    const int higher = KnownHigher(g, known, card);
    const int lower = KnownLower(g, known, card);
    const double value = (higher + lower) / 10.0 + std::abs(higher - lower) + CardRankIndexOf(g, card);
    return static_cast<float>(value);
}

bool WinsNow(const GameData& g, int16 card)
{
    if (!OneToThreeOnTable(g)) {
        return false;
    }
    const int32 led = CardFamilyOf(g, g.Table[0].Card);
    return TakesLead(g, CompareTrick(g, g.TableCount), led, card);
}

bool WinsByFollowing(const GameData& g, int16 card)
{
    if (!OneToThreeOnTable(g)) {
        return false;
    }
    const int32 led = CardFamilyOf(g, g.Table[0].Card);
    const TrickLead lead = CompareTrick(g, g.TableCount);
    return lead.Family == led && CardFamilyOf(g, card) == led && CardRankIndexOf(g, card) > lead.Rank;
}

std::array<CardEval, MaxCandidates> EvaluateHand(const GameData& g, const CandidateList& hand)
{
    const KnownCards known = CollectKnownCards(g, hand);
    const bool leading = g.TableCount <= 0;
    std::array<CardEval, MaxCandidates> evals{};
    for (int i = 0; i < hand.Count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int16 card = hand.Ids[k];
        CardEval& e = evals[k];
        e.Value = CardValue(g, known, card);
        e.WinsNow = WinsNow(g, card);
        e.WinsByFollowing = WinsByFollowing(g, card);
        e.Score = leading ? LeadScore(g, known, card, e) : FollowScore(g, e);
    }
    if (!leading) {
        ForbidIllegal(g, hand, evals);
    }
    return evals;
}

int16 ChooseCard(const GameData& g, int16 seat)
{
    const CandidateList hand = BuildCandidates(g, seat);
    const int chosen = BestCandidate(EvaluateHand(g, hand), hand.Count);
    return chosen < 0 ? int16{-1} : hand.Ids[static_cast<std::size_t>(chosen)];
}

} // namespace corvane
