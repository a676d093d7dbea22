/*
 * Replays the hand's record once, noting what lay before each book-playing seat at each choice,
 * then counts the choices a guessed hand fails to explain. The notes hold nothing of the guess, so
 * one PlayEvidence serves any number of deals.
 */
#include "ai/PlayEvidence.h"

#include "ai/PlayOut.h"

#include <algorithm>

namespace corvane {

PlayEvidence EvidenceOf(const SeatKnowledge& k)
{
    PlayEvidence e;
    e.Players = k.PlayerCount;
    CardMask played = 0;
    TrickState trick;
    const int count = std::min(k.PlayCount, MaxHandPlays);
    for (int i = 0; i < count; ++i) {
        const PlayRec& play = k.Plays[static_cast<std::size_t>(i)];
        if (play.Card < 0 || play.Card >= DeckCards || play.Seat < 0 || play.Seat >= k.PlayerCount) {
            continue;
        }
        if ((k.BookSeats >> play.Seat & 1u) != 0) {
            CardMask since = 0;
            // Starts at i itself, so the set includes the card being judged; without it the
            // rebuilt hand would lack the card that was chosen.
            for (int later = i; later < count; ++later) {
                const PlayRec& next = k.Plays[static_cast<std::size_t>(later)];
                since |= next.Seat == play.Seat ? Bit(next.Card) : 0;
            }
            // Noted before the card joins played and the trick, so the choice holds only what the
            // seat saw when deciding.
            e.Choices[static_cast<std::size_t>(e.Count++)] = {play.Seat, play.Card, played, since, trick};
        }
        played |= Bit(play.Card);
        AddToTrick(trick, play.Seat, play.Card);
        if (trick.Count == k.PlayerCount) {
            trick = {};
        }
    }
    return e;
}

int UnlikelyChoices(const PlayEvidence& e, int seat, CardMask hand, CardMask undealt)
{
    int unlikely = 0;
    for (int i = 0; i < e.Count; ++i) {
        const PastChoice& c = e.Choices[static_cast<std::size_t>(i)];
        // The hand shrinks as the seat plays: holding 4 cards now and having played 3 from this
        // choice on, it chose from 7.
        if (c.Seat == seat &&
            !BookMayChoose(hand | c.PlayedSince, c.Trick, e.Players, c.PlayedBefore, undealt, c.Card)) {
            ++unlikely;
        }
    }
    return unlikely;
}

} // namespace corvane
