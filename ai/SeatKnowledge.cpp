/*
 * Condenses a seat's view into plain values and card masks. KnowledgeOf gathers the hand, the
 * piles and the table, works out from their counts how many cards each seat still holds, and has
 * RevealedVoids replay the record for the families a seat lacks. Counts are clamped before they
 * bound a loop, and ids gathered into masks are checked before they become bits.
 */
#include "ai/SeatKnowledge.h"

#include <algorithm>

namespace corvane {

namespace {

bool IsCard(int card) { return card >= 0 && card < DeckCards; }

template <std::size_t N>
CardMask CardsOf(const std::array<CardRec, N>& recs, int count)
{
    CardMask m = 0;
    for (int i = 0; i < std::clamp(count, 0, static_cast<int>(N)); ++i) {
        const int card = recs[static_cast<std::size_t>(i)].Card;
        m |= IsCard(card) ? Bit(card) : 0;
    }
    return m;
}

// Each card per player makes one trick, so with hands of 3, 2 and 1 cards still to come the sum is
// 6. The hand numbered handNo is left out.
int TricksAfter(const CardTables& cards, int handNo)
{
    int tricks = 0;
    for (int h = handNo + 1; h <= cards.HandsPerMatch; ++h) {
        tricks += cards.CardsPerHand[static_cast<std::size_t>(h)];
    }
    return tricks;
}

} // namespace

std::array<unsigned, 4> RevealedVoids(const HandPlays& plays, int playCount, int players)
{
    std::array<unsigned, 4> voids{};
    playCount = std::clamp(playCount, 0, MaxHandPlays);
    // Steps a whole trick at a time; the last one may be short, being the trick still on the
    // table.
    for (int start = 0; start < playCount; start += players) {
        TrickState trick;
        for (int i = start; i < std::min(start + players, playCount); ++i) {
            const PlayRec& play = plays[static_cast<std::size_t>(i)];
            if (!IsCard(play.Card) || play.Seat < 0 || play.Seat > 3) {
                continue;
            }
            const int family = FamilyOf(play.Card);
            if (trick.Count > 0 && family != trick.Led) {
                unsigned& shown = voids[static_cast<std::size_t>(play.Seat)];
                shown |= 1u << trick.Led;
                // The trump is taken over the family winning at that moment, so this must come
                // before the card is added to the trick. A seat that plays that trump shows only
                // the led family void; one that plays neither shows both.
                const int trump = TrumpOver(trick.WinFamily);
                if (family != trump) {
                    shown |= 1u << trump;
                }
            }
            AddToTrick(trick, play.Seat, play.Card);
        }
    }
    return voids;
}

SeatKnowledge KnowledgeOf(const SeatView& v)
{
    SeatKnowledge k;
    k.Seat = v.Seat;
    k.PlayerCount = v.PlayerCount;
    k.Partnerships = v.Partnerships;
    k.HandsPerMatch = v.Cards.HandsPerMatch;
    // Kept within the match because it indexes CardsPerHand on the next line.
    k.HandNo = std::clamp<int>(v.HandNo, 1, k.HandsPerMatch);
    k.CardsPerPlayer = v.Cards.CardsPerHand[static_cast<std::size_t>(k.HandNo)];
    k.TricksAfterThisHand = TricksAfter(v.Cards, k.HandNo);

    for (int i = 0; i < std::clamp<int>(v.HandCount, 0, static_cast<int>(v.HandIds.size())); ++i) {
        const int card = v.HandIds[static_cast<std::size_t>(i)];
        k.Hand |= IsCard(card) ? Bit(card) : 0;
    }
    int pileCards = 0;
    for (const PileRec& pile : v.Piles) {
        k.Played |= CardsOf(pile.Pile, pile.PileCount);
        pileCards += std::max<int>(pile.PileCount, 0);
    }
    k.Played |= CardsOf(v.Table, v.TableCount);

    // The leader played first, then each next seat down to this one.
    const int onTable = std::clamp<int>(v.TableCount, 0, k.PlayerCount - 1);
    std::array<bool, 4> playedToTrick{};
    for (int i = 0; i < onTable; ++i) {
        // With this seat 1 of four and three cards on the table, they belong to seats 0, 3 and 2
        // in that order.
        const int seat = (k.Seat + onTable - i) % k.PlayerCount;
        playedToTrick[static_cast<std::size_t>(seat)] = true;
        AddToTrick(k.Trick, seat, v.Table[static_cast<std::size_t>(i)].Card);
    }
    const int tricksDone = pileCards / k.PlayerCount;
    for (int seat = 0; seat < k.PlayerCount; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        // With 10 cards each and 12 in the piles of four players, 3 tricks are done: a seat
        // already in this trick holds 6, the others 7.
        k.Held[s] = std::max(0, k.CardsPerPlayer - tricksDone - (playedToTrick[s] ? 1 : 0));
    }
    // The seat's own count comes from its actual hand, replacing the derived one.
    k.Held[static_cast<std::size_t>(k.Seat)] = CountCards(k.Hand);

    for (int side = 0; side < SideCount(k); ++side) {
        const auto s = static_cast<std::size_t>(side);
        // A trick puts one card per player on its winner's pile, so 8 cards among four players are
        // 2 tricks.
        k.Taken[s] = v.Piles[s].PileCount / k.PlayerCount;
        k.Totals[s] = v.TotalScore[s];
    }
    for (int seat = 0; seat < k.PlayerCount; ++seat) {
        if (seat != k.Seat && v.Levels[static_cast<std::size_t>(seat)] == OpponentLevel::Book) {
            k.BookSeats |= 1u << seat;
        }
    }
    k.Voids = RevealedVoids(v.Plays, v.PlayCount, k.PlayerCount);
    k.Plays = v.Plays;
    k.PlayCount = std::clamp<int>(v.PlayCount, 0, MaxHandPlays);
    return k;
}

} // namespace corvane
