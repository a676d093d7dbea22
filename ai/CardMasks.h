#pragma once
// Sets of cards as 64-bit masks (bit = card id) and the play rules over
// them, for the expert's play-outs, where a hand is replayed thousands of
// times per choice. The tables follow the fixed card ids.

#include "game/CardModel.h"

#include <array>
#include <bit>
#include <cstdint>

namespace corvane {

using CardMask = std::uint64_t;

inline constexpr CardMask Bit(int card) { return CardMask{1} << card; }
inline constexpr CardMask AllCards = (CardMask{1} << DeckCards) - 1;
inline constexpr int TopRankIndex = RanksPerFamily - 1;

namespace masks {

constexpr int BlockOfFamily(int32 family)
{
    int block = 0;
    while (FamilyOfBlock[static_cast<std::size_t>(block)] != family) {
        ++block;
    }
    return block;
}

constexpr std::array<CardMask, 4> MakeFamilyMasks()
{
    std::array<CardMask, 4> m{};
    for (int32 f = 0; f < 4; ++f) {
        m[static_cast<std::size_t>(f)] = ((CardMask{1} << RanksPerFamily) - 1) << (RanksPerFamily * BlockOfFamily(f));
    }
    return m;
}

} // namespace masks

// Cards of each family, by family number.
inline constexpr std::array<CardMask, 4> FamilyCards = masks::MakeFamilyMasks();

inline constexpr int FamilyOf(int card) { return FamilyOfCardId(static_cast<int16>(card)); }
inline constexpr int RankIndexOf(int card) { return card % RanksPerFamily; }
// The family that trumps the given one: H over C, D over H, S over D, C over S.
inline constexpr int TrumpOver(int family) { return (family + 1) % 4; }

// Cards of the card's family ranked above it / below it.
inline constexpr CardMask HigherInFamily(int card)
{
    return FamilyCards[static_cast<std::size_t>(FamilyOf(card))] & ~((Bit(card) << 1) - 1);
}
inline constexpr CardMask LowerInFamily(int card)
{
    return FamilyCards[static_cast<std::size_t>(FamilyOf(card))] & (Bit(card) - 1);
}

// Without the processor's popcount instruction gcc calls a library routine
// for std::popcount; the play-outs count cards too often for that.
inline int CountCards(CardMask m)
{
#if defined(__POPCNT__)
    return std::popcount(m);
#else
    m = m - ((m >> 1) & 0x5555555555555555ull);
    m = (m & 0x3333333333333333ull) + ((m >> 2) & 0x3333333333333333ull);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((m * 0x0101010101010101ull) >> 56);
#endif
}
inline int LowestCard(CardMask m) { return std::countr_zero(m); }

// Which families a set of cards holds, one bit per family number.
inline unsigned FamiliesIn(CardMask m)
{
    unsigned held = 0;
    for (int f = 0; f < 4; ++f) {
        held |= (m & FamilyCards[static_cast<std::size_t>(f)]) != 0 ? 1u << f : 0u;
    }
    return held;
}

// The trick as the comparison leaves it after each card.
struct TrickState {
    std::int8_t Count = 0;     // cards on the table
    std::int8_t Led = 0;       // family led
    std::int8_t WinFamily = 0; // family winning so far
    std::int8_t WinRank = 0;   // its rank index
    std::int8_t WinSeat = 0;   // the seat that played it
};

// The card joins the trick; it takes the lead by trumping the winning family,
// or by a higher card of the led family while nobody has trumped.
inline void AddToTrick(TrickState& t, int seat, int card)
{
    const auto family = static_cast<std::int8_t>(FamilyOf(card));
    const auto rank = static_cast<std::int8_t>(RankIndexOf(card));
    if (t.Count == 0) {
        t = {1, family, family, rank, static_cast<std::int8_t>(seat)};
        return;
    }
    if (family == TrumpOver(t.WinFamily) ||
        (t.WinFamily == t.Led && family == t.Led && rank > t.WinRank)) {
        t.WinFamily = family;
        t.WinRank = rank;
        t.WinSeat = static_cast<std::int8_t>(seat);
    }
    ++t.Count;
}

// What the hand may play to the trick: the led family if it holds one, else
// the family that trumps the winning one if it holds one, else anything.
inline CardMask LegalCards(CardMask hand, const TrickState& t)
{
    if (t.Count == 0) {
        return hand;
    }
    const CardMask led = hand & FamilyCards[static_cast<std::size_t>(t.Led)];
    if (led != 0) {
        return led;
    }
    const CardMask trump = hand & FamilyCards[static_cast<std::size_t>(TrumpOver(t.WinFamily))];
    return trump != 0 ? trump : hand;
}

} // namespace corvane
