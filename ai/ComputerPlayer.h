#pragma once
// The computer players' choice of card. Deterministic, and it reads only the
// seat's view: piles, table, its own hand and the one undealt card.

#include "game/SeatView.h"

#include <array>

namespace corvane {

inline constexpr int MaxCandidates = 16;

// The seat's cards in slot order; the index is the tie-break position.
struct CandidateList {
    std::array<int16, MaxCandidates> Ids{};
    int Count = 0;
};
CandidateList BuildCandidates(const SeatView& v);

bool HandHasFamily(const SeatView& v, const CandidateList& hand, int32 family);

// Cards the seat counts as accounted for: the piles, the table, its own hand
// and the undealt card. Each card counts once wherever it lies.
struct KnownCards {
    std::array<bool, DeckCards> Known{};
};
KnownCards CollectKnownCards(const SeatView& v, const CandidateList& hand);

// Known cards of the card's family ranked above / below it.
int16 KnownHigher(const SeatView& v, const KnownCards& known, int16 card);
int16 KnownLower(const SeatView& v, const KnownCards& known, int16 card);

// Every higher card of its family is accounted for.
bool IsMaster(const SeatView& v, const KnownCards& known, int16 card);

// V = (H + L) / 10 + |H - L| + RI, between 0 and 29.4.
float CardValue(const SeatView& v, const KnownCards& known, int16 card);

// With 1..3 cards on the table: the card would take the lead now (by
// trumping or by a higher card of the led family) ...
bool WinsNow(const SeatView& v, int16 card);
// ... or would take it by a higher card of the led family, nobody having trumped.
bool WinsByFollowing(const SeatView& v, int16 card);

struct CardEval {
    float Value = 0;
    float Score = 0;
    bool WinsNow = false;
    bool WinsByFollowing = false;
};

// Score of a card the rules forbid; every playable card scores above -30000.
inline constexpr float ForbiddenScore = -90000.0f;

// Value and score of every candidate, forbidden cards at ForbiddenScore.
std::array<CardEval, MaxCandidates> EvaluateHand(const SeatView& v, const CandidateList& hand);

// Card id to play for the seat of the view, whose turn it is. Any seat 0..3
// works the same way (seat 0 lets a simulated human play). -1 for an empty
// hand.
int16 ChooseCard(const SeatView& v);

} // namespace corvane
