/*
 * Works out a suggested card on a worker thread while the frames go on. A key press copies the
 * position into question_ and, under mutex_, into wanted_; Work takes it from there, runs
 * ExpertCard unlocked and publishes answered_ and answer_. Later calls of HandleHintKey poll
 * TakeAnswer until the card comes, then move the highlight if the game still stands at that
 * position. asked_ and question_ are not touched by the worker and need no lock.
 */
#include "app/ExpertHint.h"

#include "ai/ExpertPlayer.h"
#include "app/FrameCommands.h"
#include "game/SeatView.h"

#include <algorithm>

namespace corvane {

namespace {

// The seat's cards whatever their order in hand.
std::array<int16, 16> SortedHand(const HintPosition& p)
{
    // Slots past count stay 0, so the result is only comparable together with HandCount: a hand
    // holding just card 0 would otherwise match an empty one.
    std::array<int16, 16> cards{};
    const int count = std::clamp<int>(p.HandCount, 0, static_cast<int>(cards.size()));
    std::copy_n(p.HandIds.begin(), count, cards.begin());
    std::sort(cards.begin(), cards.begin() + count);
    return cards;
}

bool SamePlays(const HintPosition& a, const HintPosition& b)
{
    // Reads a's PlayCount records from both sides, so a longer b is told apart only because
    // SamePosition compares the counts first.
    return std::equal(a.Plays.begin(), a.Plays.begin() + std::clamp<int>(a.PlayCount, 0, MaxHandPlays),
                      b.Plays.begin(), [](const PlayRec& x, const PlayRec& y) {
                          return x.Seat == y.Seat && x.Card == y.Card;
                      });
}

} // namespace

// Never the undealt card: the expert knows what its seat knows.
SeatView ViewOf(const HintPosition& p, const CardTables& cards)
{
    return {.Seat = p.Seat,
            .PlayerCount = p.PlayerCount,
            .Partnerships = p.Partnerships,
            .HandNo = p.HandNo,
            .Cards = cards,
            .Levels = p.Levels,
            .HandIds = p.HandIds,
            .HandCount = p.HandCount,
            .Table = p.Table,
            .TableCount = p.TableCount,
            .Piles = p.Piles,
            .Plays = p.Plays,
            .PlayCount = p.PlayCount,
            .TotalScore = p.TotalScore,
            .UndealtCard = -1};
}

HintPosition PositionOf(const SeatView& v)
{
    // Positional initialisation: the order must follow the fields of HintPosition, and two swapped
    // int16 values would still compile.
    return {v.Seat,       v.PlayerCount, v.Partnerships, v.HandNo, v.Levels,    v.HandIds,   v.HandCount,
            v.Table,      v.TableCount,  v.Piles,        v.Plays,  v.PlayCount, v.TotalScore};
}

HintPosition HintPositionOf(const GameData& g)
{
    return PositionOf(SeatViewOf(g, 0));
}

bool SamePosition(const HintPosition& a, const HintPosition& b)
{
    return a.Seat == b.Seat && a.PlayerCount == b.PlayerCount && a.Partnerships == b.Partnerships && a.HandNo == b.HandNo &&
           a.HandCount == b.HandCount && SortedHand(a) == SortedHand(b) && a.PlayCount == b.PlayCount &&
           SamePlays(a, b) && a.TotalScore == b.TotalScore;
}

ExpertHint::ExpertHint(std::uint64_t seed, const CardTables& cards) : seed_(seed), cards_(cards) {}

ExpertHint::~ExpertHint()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot test stop_, miss the notify and then sleep on
        // while join waits.
        stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable())
        worker_.join();
}

void ExpertHint::Ask(const GameData& g)
{
    const HintPosition position = HintPositionOf(g);
    if (asked_ && SamePosition(position, question_))
        return;
    question_ = position;
    asked_ = true;
    {
        const std::lock_guard lock(mutex_);
        if (answeredNo_ > 0 && SamePosition(answered_, position))
            return; // worked out already
        wanted_ = position;
        ++wantedNo_;
    }
    if (!worker_.joinable())
        worker_ = std::thread(&ExpertHint::Work, this);
    wake_.notify_one();
}

int16 ExpertHint::TakeAnswer(const GameData& g)
{
    if (!asked_)
        return -1;
    int16 card = -1;
    {
        const std::lock_guard lock(mutex_);
        // The worker may have finished an older question; the current one then stays open for the
        // next poll.
        if (answeredNo_ == 0 || !SamePosition(answered_, question_))
            return -1;
        card = answer_;
    }
    // Closed even when the game has moved on and the card is dropped, so another hint takes
    // another press.
    asked_ = false;
    return SamePosition(question_, HintPositionOf(g)) ? card : int16{-1};
}

void ExpertHint::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || wantedNo_ != answeredNo_; });
        if (stop_)
            return;
        // Taken together with the position: if Ask raises wantedNo_ from 1 to 2 during the work,
        // answeredNo_ becomes 1 and the next wait falls through at once to the newer question.
        const std::uint64_t number = wantedNo_;
        working_ = wanted_;
        lock.unlock();
        const int16 card = ExpertCard(ViewOf(working_, cards_), seed_);
        lock.lock();
        answered_ = working_;
        answeredNo_ = number;
        answer_ = card;
    }
}

void HandleHintKey(ExpertHint& hint, GameData& g, const FrameInput& in)
{
    const bool down = KeyPressed(in, ScanCode::H);
    const bool once = down && !hint.KeyLatch;
    // Updated even when no pick is allowed, so H held into the turn does not ask.
    hint.KeyLatch = down;
    // As every key of the game: with Alt, Ctrl or the system key it is not ours.
    if (once && !ModifierHeld(in) && HumanMayPick(g))
        hint.Ask(g);
    if (!hint.Waiting())
        return;
    const int16 card = hint.TakeAnswer(g);
    if (card < 0 || !HumanMayPick(g))
        return;
    for (int slot = 0; slot < HandSlotsUsed; ++slot) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
        if (rec.Present && !rec.Moving && rec.Card == card) {
            g.HighlightShown = true;
            g.HighlightSlot = static_cast<int16>(slot);
        }
    }
}

} // namespace corvane
