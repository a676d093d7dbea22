/*
 * Scores cards over bit masks and drives a PlayState forward with those scores. BookCard and
 * BookMayChoose share BookScores, so simulated plays and judged past plays follow one rule.
 * PlayCard is the step that moves the state on; both play-outs repeat it until the seat to play
 * has no cards, and the look-ahead tries its cards on copies.
 */
#include "ai/PlayOut.h"

#include <climits>
#include <cstdlib>

namespace corvane {

namespace {

// The book's scores in tenths, so that they are whole numbers: a card's
// value V = (H + L) / 10 + |H - L| + RI becomes H + L + 10 |H - L| + 10 RI.
constexpr int MasterHBonus = 80;
// This has to exceed the gap between any two card values, or a dear trump could sort below a card
// that cannot win.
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

// The book's score of a card for the seat to play, from what it counts as
// known: the cards played, its own hand and the undealt card.
class BookScores {
public:
    // The trick is kept by reference, so it must outlive the scores and stay unchanged while they
    // are in use.
    BookScores(const TrickState& t, int players, CardMask known)
        : t_(t), known_(known), leading_(t.Count == 0), ledStillWins_(t.WinFamily == t.Led),
          trump_(TrumpOver(t.WinFamily)), dearestWinner_(t.Count == 2 && players == 4)
    {
    }

    // With 3 higher and 1 lower cards of the family known and rank index 4, the value is 3 + 1 +
    // 10 * 2 + 10 * 4 = 64.
    int Of(int card) const
    {
        const int higher = CountCards(known_ & Higher[static_cast<std::size_t>(card)]);
        const int lower = CountCards(known_ & Lower[static_cast<std::size_t>(card)]);
        const int value = higher + lower + 10 * std::abs(higher - lower) + 10 * RankIndexOf(card);
        const int family = FamilyOf(card);
        if (leading_) {
            // A master has every higher rank of its family among the known cards: two below the
            // top, it needs both of those known. Cards in the seat's own hand count too.
            const bool master = higher == TopRankIndex - RankIndexOf(card);
            return value + (family == FamilyH && master ? MasterHBonus : 0);
        }
        // The cheapest winner, but third of four the dearest; a trump
        // wins too; a card that cannot win goes cheapest first.
        const bool byFollowing = ledStillWins_ && family == t_.Led && RankIndexOf(card) > t_.WinRank;
        // For a value of 64, a card that cannot win scores -64, a trump 936, and a higher card of
        // the led family 1936, or 2064 when the dearest winner is wanted. A trump stays cheapest
        // first even then.
        int score = -value;
        if (byFollowing) {
            score = (dearestWinner_ ? value : -value) + WinBonus;
        }
        if (byFollowing || family == trump_) {
            score += WinBonus;
        }
        return score;
    }

private:
    const TrickState& t_;
    CardMask known_;
    bool leading_;
    bool ledStillWins_;
    int trump_;
    bool dearestWinner_;
};

// Partners sit two apart, so seat 3 adds up seats 1 and 3.
int SideTricks(const PlayState& s, int seat, bool partnerships)
{
    if (!partnerships) {
        return s.Tricks[static_cast<std::size_t>(seat)];
    }
    return s.Tricks[static_cast<std::size_t>(seat % 2)] + s.Tricks[static_cast<std::size_t>(seat % 2 + 2)];
}

} // namespace

int BookCard(const PlayState& s)
{
    const CardMask hand = s.Hands[static_cast<std::size_t>(s.ToPlay)];
    CardMask legal = LegalCards(hand, s.Trick);
    // Clearing the lowest bit leaves zero when one card is legal, so a forced play skips the
    // scoring. An empty set passes as well, which is why the play-outs check the hand first.
    if ((legal & (legal - 1)) == 0) {
        return LowestCard(legal);
    }
    const BookScores scores(s.Trick, s.Players, s.Played | hand | s.Undealt);
    int best = INT_MIN;
    int chosen = -1;
    for (; legal != 0; legal &= legal - 1) {
        const int card = LowestCard(legal);
        const int score = scores.Of(card);
        // Cards come out lowest id first, so the strict comparison keeps the first among equals.
        if (score > best) {
            best = score;
            chosen = card;
        }
    }
    return chosen;
}

bool BookMayChoose(CardMask hand, const TrickState& trick, int players, CardMask playedBefore, CardMask undealt,
                   int card)
{
    CardMask legal = LegalCards(hand, trick);
    if ((legal & Bit(card)) == 0) {
        return false;
    }
    if ((legal & (legal - 1)) == 0) {
        return true;
    }
    const BookScores scores(trick, players, playedBefore | hand | undealt);
    const int own = scores.Of(card);
    for (legal &= ~Bit(card); legal != 0; legal &= legal - 1) {
        // An equal score does not rule the card out, unlike in BookCard: the real player settles
        // ties by the order of its hand, which a mask does not carry.
        if (scores.Of(LowestCard(legal)) > own) {
            return false;
        }
    }
    return true;
}

void PlayCard(PlayState& s, int card)
{
    s.Hands[static_cast<std::size_t>(s.ToPlay)] &= ~Bit(card);
    s.Played |= Bit(card);
    AddToTrick(s.Trick, s.ToPlay, card);
    if (s.Trick.Count == s.Players) {
        ++s.Tricks[static_cast<std::size_t>(s.Trick.WinSeat)];
        // The winner must be read before the trick is cleared on the next step.
        s.ToPlay = s.Trick.WinSeat;
        s.Trick = {};
        return;
    }
    s.ToPlay = s.ToPlay == 0 ? s.Players - 1 : s.ToPlay - 1;
}

int PlayOut(PlayState& s)
{
    int played = 0;
    // Only the seat to play is checked, so the hands must be sized to run out together at the end
    // of a trick.
    while (s.Hands[static_cast<std::size_t>(s.ToPlay)] != 0) {
        PlayCard(s, BookCard(s));
        ++played;
    }
    return played;
}

int PlayOutLookingAhead(PlayState& s, int seat, bool partnerships)
{
    int played = 0;
    while (s.Hands[static_cast<std::size_t>(s.ToPlay)] != 0) {
        CardMask legal = LegalCards(s.Hands[static_cast<std::size_t>(s.ToPlay)], s.Trick);
        if (s.ToPlay != seat || (legal & (legal - 1)) == 0) {
            PlayCard(s, BookCard(s));
            ++played;
            continue;
        }
        int chosen = LowestCard(legal);
        // Below any possible count, so the first card tried is taken even if it brings no tricks.
        int best = -1;
        for (; legal != 0; legal &= legal - 1) {
            const int card = LowestCard(legal);
            PlayState trial = s;
            PlayCard(trial, card);
            played += PlayOut(trial);
            // Tricks taken before this turn are in every trial alike, so they do not sway the
            // comparison.
            const int tricks = SideTricks(trial, seat, partnerships);
            if (tricks > best) {
                best = tricks;
                chosen = card;
            }
        }
        // Only the chosen card reaches the real state; the seat's next choice is tried afresh from
        // there.
        PlayCard(s, chosen);
        ++played;
    }
    return played;
}

} // namespace corvane
