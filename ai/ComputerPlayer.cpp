/*
 * Picks a card for a computer seat by scoring the cards in its hand and taking the highest score.
 * The hand is first copied from the view into a candidate list; that list, the piles, the table
 * and the undealt card then mark which cards are accounted for. From those marks comes a value per
 * card, which the score raises when leading and mostly spends sparingly when following. Legality
 * is applied last, by overwriting scores, so the choice itself needs only the scores. Nothing is
 * kept between calls: the same view gives the same card.
 */
#include "ai/ComputerPlayer.h"

#include "game/Rules.h"
#include "game/CardModel.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {

namespace {

constexpr int HighestRankIndex = 14;
constexpr float MasterHBonus = 8.0f;
// Larger than the 29.4 a value can reach, so a winning card outranks a losing one whatever they
// are worth: the dearest trump still scores 100 - 29.4 = 70.6, while a loser scores at most 0.
constexpr float WinBonus = 100.0f;
// Lies between ForbiddenScore and the playable scores, so a forbidden card can never become the
// best.
constexpr float NoScoreYet = -30000.0f;

bool IsCardId(int16 card) { return card >= 0 && card < DeckCards; }

void MarkKnown(KnownCards& known, int16 card)
{
    // An id outside the deck would index past the flags, so it is skipped.
    if (IsCardId(card)) {
        known.Known[static_cast<std::size_t>(card)] = true;
    }
}

template <std::size_t N>
void MarkRecords(KnownCards& known, const std::array<CardRec, N>& recs, int count)
{
    // A negative count marks nothing, and one beyond the array stops at its last record.
    count = std::clamp(count, 0, static_cast<int>(N));
    for (int i = 0; i < count; ++i) {
        MarkKnown(known, recs[static_cast<std::size_t>(i)].Card);
    }
}

// Known cards of the card's family whose rank index compares to its own as asked.
template <class Compare>
int16 CountKnownOfFamily(const SeatView& v, const KnownCards& known, int16 card, Compare compare)
{
    const int32 family = CardFamilyOf(v.Cards, card);
    const int16 rank = CardRankIndexOf(v.Cards, card);
    int16 count = 0;
    for (int16 id = 0; id < DeckCards; ++id) {
        // Both comparisons passed in are strict, so the card itself is never counted although it
        // is usually marked as known.
        if (known.Known[static_cast<std::size_t>(id)] && CardFamilyOf(v.Cards, id) == family &&
            compare(CardRankIndexOf(v.Cards, id), rank)) {
            ++count;
        }
    }
    return count;
}

bool OneToThreeOnTable(const SeatView& v) { return v.TableCount >= 1 && v.TableCount <= 3; }

// The highest score is led, so a master of FamilyH worth 15 scores 23 and goes ahead of another
// card worth 22.
float LeadScore(const SeatView& v, const KnownCards& known, int16 card, const CardEval& e)
{
    if (CardFamilyOf(v.Cards, card) == FamilyH && IsMaster(v, known, card)) {
        return e.Value + MasterHBonus;
    }
    return e.Value;
}

// A follower wins with its cheapest card that wins, except third of four,
// which wins with its most valuable one; a card that cannot win is thrown
// cheapest first.
float FollowScore(const SeatView& v, const CardEval& e)
{
    float score = -e.Value;
    if (e.WinsByFollowing) {
        if (v.TableCount == 2 && v.PlayerCount == 4) {
            score = e.Value;
        }
        // A card that wins by following collects this bonus and the one below, a trump only the
        // latter. With values 5 and 20, following winners score 195 and 180, so the cheaper goes;
        // third of four they score 205 and 220, so the dearer goes. Trumps keep the negated value
        // even there.
        score += WinBonus;
    }
    if (e.WinsNow) {
        score += WinBonus;
    }
    return score;
}

FamilySet FamiliesIn(const SeatView& v, const CandidateList& hand)
{
    FamilySet held{};
    for (int32 family = 0; family < FamilyCount; ++family) {
        held[static_cast<std::size_t>(family)] = HandHasFamily(v, hand, family);
    }
    return held;
}

void ForbidIllegal(const SeatView& v, const CandidateList& hand, std::array<CardEval, MaxCandidates>& evals)
{
    // What the hand holds does not depend on the card judged, so it is worked out once for the
    // whole loop.
    const FamilySet held = FamiliesIn(v, hand);
    for (int i = 0; i < hand.Count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (JudgeCard(TrickOf(v), held, hand.Ids[k]) != PlayVerdict::Legal) {
            evals[k].Score = ForbiddenScore;
        }
    }
}

// Highest score; among equals the earliest candidate (lowest hand slot).
int BestCandidate(const std::array<CardEval, MaxCandidates>& evals, int count)
{
    float best = NoScoreYet;
    int chosen = -1;
    // The bound matters: entries past the hand keep a score of 0, which would beat the negative
    // score of a follower that cannot win.
    for (int i = 0; i < count; ++i) {
        const float score = evals[static_cast<std::size_t>(i)].Score;
        // The strict comparison keeps the earlier of two equal scores.
        if (score > best) {
            best = score;
            chosen = i;
        }
    }
    return chosen;
}

} // namespace

CandidateList BuildCandidates(const SeatView& v)
{
    CandidateList hand;
    // Keeps the copy below within the candidate array, and turns a negative count into an empty
    // hand.
    hand.Count = std::clamp<int>(v.HandCount, 0, MaxCandidates);
    std::copy_n(v.HandIds.begin(), hand.Count, hand.Ids.begin());
    return hand;
}

bool HandHasFamily(const SeatView& v, const CandidateList& hand, int32 family)
{
    return std::any_of(hand.Ids.begin(), hand.Ids.begin() + hand.Count,
                       [&](int16 card) { return CardFamilyOf(v.Cards, card) == family; });
}

KnownCards CollectKnownCards(const SeatView& v, const CandidateList& hand)
{
    KnownCards known;
    for (const PileRec& pile : v.Piles) {
        MarkRecords(known, pile.Pile, pile.PileCount);
    }
    MarkRecords(known, v.Table, v.TableCount);
    for (int i = 0; i < hand.Count; ++i) {
        MarkKnown(known, hand.Ids[static_cast<std::size_t>(i)]);
    }
    MarkKnown(known, v.UndealtCard);
    return known;
}

int16 KnownHigher(const SeatView& v, const KnownCards& known, int16 card)
{
    return CountKnownOfFamily(v, known, card, [](int16 other, int16 own) { return other > own; });
}

int16 KnownLower(const SeatView& v, const KnownCards& known, int16 card)
{
    return CountKnownOfFamily(v, known, card, [](int16 other, int16 own) { return other < own; });
}

bool IsMaster(const SeatView& v, const KnownCards& known, int16 card)
{
    // Rank index 12 has 14 - 12 = 2 cards above it, so it is a master once both are known. The
    // seat's own cards count too: holding 14 and 13 makes the 13 a master.
    return KnownHigher(v, known, card) == HighestRankIndex - CardRankIndexOf(v.Cards, card);
}

float CardValue(const SeatView& v, const KnownCards& known, int16 card)
{
    const int higher = KnownHigher(v, known, card);
    const int lower = KnownLower(v, known, card);
    // Rank index 10 with 4 higher and 4 lower cards known gives 0.8 + 0 + 10 = 10.8, but with no
    // lower ones known 0.4 + 4 + 10 = 14.4, so learning of more cards can lower the value.
    // Dividing by 10.0 keeps the tenths.
    const double value = (higher + lower) / 10.0 + std::abs(higher - lower) + CardRankIndexOf(v.Cards, card);
    return static_cast<float>(value);
}

bool WinsNow(const SeatView& v, int16 card)
{
    // Guards the read of the first table card, which sets the led family; a full table of four
    // also counts as nothing to win.
    if (!OneToThreeOnTable(v)) {
        return false;
    }
    const int32 led = CardFamilyOf(v.Cards, v.Table[0].Card);
    return TakesLead(v.Cards, CompareTrick(TrickOf(v), v.TableCount), led, card);
}

bool WinsByFollowing(const SeatView& v, int16 card)
{
    if (!OneToThreeOnTable(v)) {
        return false;
    }
    const int32 led = CardFamilyOf(v.Cards, v.Table[0].Card);
    const TrickLead lead = CompareTrick(TrickOf(v), v.TableCount);
    // Once someone has trumped, the winning family differs from the led one and no card can win by
    // following.
    return lead.Family == led && CardFamilyOf(v.Cards, card) == led && CardRankIndexOf(v.Cards, card) > lead.Rank;
}

std::array<CardEval, MaxCandidates> EvaluateHand(const SeatView& v, const CandidateList& hand)
{
    const KnownCards known = CollectKnownCards(v, hand);
    const bool leading = v.TableCount <= 0;
    std::array<CardEval, MaxCandidates> evals{};
    for (int i = 0; i < hand.Count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int16 card = hand.Ids[k];
        CardEval& e = evals[k];
        e.Value = CardValue(v, known, card);
        e.WinsNow = WinsNow(v, card);
        e.WinsByFollowing = WinsByFollowing(v, card);
        e.Score = leading ? LeadScore(v, known, card, e) : FollowScore(v, e);
    }
    // Runs after the scoring because it overwrites Score, leaving Value and the win flags as they
    // were. A leader has no family to follow, so it skips this.
    if (!leading) {
        ForbidIllegal(v, hand, evals);
    }
    return evals;
}

int16 ChooseCard(const SeatView& v)
{
    const CandidateList hand = BuildCandidates(v);
    const int chosen = BestCandidate(EvaluateHand(v, hand), hand.Count);
    // The index is negative when the hand is empty or no candidate scored above NoScoreYet.
    return chosen < 0 ? int16{-1} : hand.Ids[static_cast<std::size_t>(chosen)];
}

} // namespace corvane
