#include "ai/PlayOut.h"

#include <climits>
#include <cstdlib>

namespace corvane {

namespace {

// The book's scores in tenths, so that they are whole numbers: a card's
// value V = (H + L) / 10 + |H - L| + RI becomes H + L + 10 |H - L| + 10 RI.
constexpr int MasterHBonus = 80;
constexpr int WinBonus = 1000;

constexpr std::array<CardMask, DeckCards> MakeTable(bool higher)
{
    std::array<CardMask, DeckCards> t{};
    for (int c = 0; c < DeckCards; ++c) {
        t[static_cast<std::size_t>(c)] = higher ? HigherInFamily(c) : LowerInFamily(c);
    }
    return t;
}
constexpr std::array<CardMask, DeckCards> Higher = MakeTable(true);
constexpr std::array<CardMask, DeckCards> Lower = MakeTable(false);

int ValueTenths(CardMask known, int card, int& higher)
{
    higher = CountCards(known & Higher[static_cast<std::size_t>(card)]);
    const int lower = CountCards(known & Lower[static_cast<std::size_t>(card)]);
    return higher + lower + 10 * std::abs(higher - lower) + 10 * RankIndexOf(card);
}

} // namespace

int BookCard(const PlayState& s)
{
    const CardMask hand = s.Hands[static_cast<std::size_t>(s.ToPlay)];
    CardMask legal = LegalCards(hand, s.Trick);
    if ((legal & (legal - 1)) == 0) {
        return LowestCard(legal);
    }
    const CardMask known = s.Played | hand | s.Undealt;
    const TrickState& t = s.Trick;
    const bool leading = t.Count == 0;
    const bool ledStillWins = t.WinFamily == t.Led;
    const int trump = TrumpOver(t.WinFamily);
    const bool dearestWinner = t.Count == 2 && s.Players == 4;
    int best = INT_MIN;
    int chosen = -1;
    for (; legal != 0; legal &= legal - 1) {
        const int card = LowestCard(legal);
        int higher = 0;
        const int value = ValueTenths(known, card, higher);
        const int family = FamilyOf(card);
        int score = 0;
        if (leading) {
            const bool master = higher == TopRankIndex - RankIndexOf(card);
            score = value + (family == FamilyH && master ? MasterHBonus : 0);
        } else {
            const bool byFollowing = ledStillWins && family == t.Led && RankIndexOf(card) > t.WinRank;
            score = -value;
            if (byFollowing) {
                score = (dearestWinner ? value : -value) + WinBonus;
            }
            if (byFollowing || family == trump) {
                score += WinBonus;
            }
        }
        if (score > best) {
            best = score;
            chosen = card;
        }
    }
    return chosen;
}

void PlayCard(PlayState& s, int card)
{
    s.Hands[static_cast<std::size_t>(s.ToPlay)] &= ~Bit(card);
    s.Played |= Bit(card);
    AddToTrick(s.Trick, s.ToPlay, card);
    if (s.Trick.Count == s.Players) {
        ++s.Tricks[static_cast<std::size_t>(s.Trick.WinSeat)];
        s.ToPlay = s.Trick.WinSeat;
        s.Trick = {};
        return;
    }
    s.ToPlay = s.ToPlay == 0 ? s.Players - 1 : s.ToPlay - 1;
}

void PlayOut(PlayState& s)
{
    while (s.Hands[static_cast<std::size_t>(s.ToPlay)] != 0) {
        PlayCard(s, BookCard(s));
    }
}

} // namespace corvane
