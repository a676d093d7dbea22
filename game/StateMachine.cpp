/*
 * Drives the game one frame at a time through GameState. The handlers for dealing, play, trick
 * collection and sorting share a pattern: while something moves they advance it, and otherwise
 * they start the next journey. A landing goes through CardArrived, which updates the game and may
 * change the state in the middle of a handler. Waiting is a state of its own that remembers which
 * state to return to.
 */
#include "game/StateMachine.h"

#include "game/CardMotion.h"
#include "game/HandReorder.h"
#include "game/SeatView.h"
#include "game/TrickPlay.h"

namespace corvane {

namespace {

void WaitStep(GameData& g)
{
    const std::uint32_t elapsed = TicksSince(g.PauseStart, g.Svc.Clock->Now());
    if (elapsed > static_cast<std::uint32_t>(g.PauseLength)) {
        g.GameState = g.ResumeState;
        g.PauseDone = true;
    }
}

// Play passes to lower seat numbers: with four players 2, 1, 0, 3.
void NextSeatDown(GameData& g)
{
    g.TurnSeat = static_cast<int16>(g.TurnSeat - 1);
    if (g.TurnSeat == -1) {
        g.TurnSeat = static_cast<int16>(g.PlayerCount - 1);
    }
}

int16 ChooseFor(GameData& g, int16 seat)
{
    const SeatView view = SeatViewOf(g, seat);
    // Without an expert object, a seat at the expert level falls back to the book's choice.
    const bool expert = g.Levels[static_cast<std::size_t>(seat)] == OpponentLevel::Expert && g.Svc.Expert != nullptr;
    return expert ? g.Svc.Expert->ChooseCard(view) : g.Svc.ChooseCard(view);
}

void ComputerPlays(GameData& g)
{
    const auto seat = static_cast<std::size_t>(g.TurnSeat);
    const int16 card = ChooseFor(g, g.TurnSeat);
    // Kept in the game because the card travels over several frames and PlayStep must find it
    // again.
    g.ChosenSlot = FindHandSlot(g, g.TurnSeat, card);
    CardRec& rec = g.Seat[seat].Hand[static_cast<std::size_t>(g.ChosenSlot)];
    rec.FaceUp = true;
    PlayCardToTable(g, rec);
}

void PlayStep(GameData& g)
{
    if (AnyCardMoving(g)) {
        // A card the human has played.
        for (std::size_t i = 0; i < HandSlotsUsed && g.GameState == StateId::NormalPlay; ++i) {
            // A landing here can pause the game or end the trick, which is why the loop rechecks
            // the state before it goes on to the next slot.
            StepCard(g, g.Seat[0].Hand[i]);
        }
    }
    if (g.GameState != StateId::NormalPlay || g.HumanToPlay) {
        return;
    }
    if (AnyCardMoving(g)) {
        if (g.TurnSeat >= 1 && g.TurnSeat <= 3) {
            StepCard(g, g.Seat[static_cast<std::size_t>(g.TurnSeat)].Hand[static_cast<std::size_t>(g.ChosenSlot)]);
        }
        return;
    }
    // Cleared for the new turn so that the landing of its card starts a wait; WaitStep sets it
    // again when the wait is over.
    g.PauseDone = false;
    NextSeatDown(g);
    if (g.TurnSeat == 0) {
        g.PickLocked = false;
        g.HumanCardPicked = false;
        g.HumanToPlay = true;
        return;
    }
    ComputerPlays(g);
}

void DealStep(GameData& g)
{
    if (AnyCardMoving(g)) {
        // DeckTop moved on when the card set off, so the travelling card is the one before it.
        StepCard(g, g.Deck[static_cast<std::size_t>(g.DeckTop - 1)]);
        return;
    }
    // DealPos moves on before the card lands, so DealIndex keeps the receiving seat's position for
    // StoreDealtCard.
    g.DealIndex = g.DealPos;
    DealCardTo(g, g.Deck[static_cast<std::size_t>(g.DeckTop)], g.PlayOrder[static_cast<std::size_t>(g.DealPos)]);
    g.DeckTop = static_cast<int16>(g.DeckTop + 1);
    g.DealtToSeat = static_cast<int16>(g.DealtToSeat + 1);
    g.DealtCount = static_cast<int16>(g.DealtCount + 1);
    if (g.DealtToSeat == 1) {
        g.DealtToSeat = 0;
        g.DealPos = static_cast<int16>(g.DealPos - 1);
        if (g.DealPos == -1) {
            g.DealPos = static_cast<int16>(g.PlayerCount - 1);
        }
    }
}

void GatherStep(GameData& g)
{
    if (AnyCardMoving(g)) {
        StepTrickGathering(g);
        return;
    }
    const CardRec& winner = g.Table[static_cast<std::size_t>(g.WinnerIndex)];
    GatherTrick(g, winner.X, winner.Y);
}

void ToPileStep(GameData& g)
{
    if (AnyCardMoving(g)) {
        StepTrickToPile(g);
        return;
    }
    const auto p = static_cast<std::size_t>(PileOfSeat(g, g.TrickWinner));
    SendTrickToPile(g, g.Layout.PileX[p], g.Layout.PileY[p]);
}

void SortGatherStep(GameData& g)
{
    if (AnyCardMoving(g)) {
        StepHandCards(g);
        return;
    }
    GatherHand(g, g.Seat[0].Hand[0].X, g.Seat[0].Hand[0].Y);
}

void SortSpreadStep(GameData& g)
{
    if (AnyCardMoving(g)) {
        StepHandCards(g);
        return;
    }
    SpreadHand(g);
}

void AdvanceTableCards(GameData& g)
{
    for (int i = 0; i < g.TableCount; ++i) {
        CardRec& rec = g.Table[static_cast<std::size_t>(i)];
        if (rec.Moving) {
            AdvanceCard(rec);
        }
    }
}

// Watches the first card that matches, or card 0 if none does. One landing is enough, because the
// landing action deals with the whole trick.
template <class IsWatched>
void TestWatchedTableCard(GameData& g, IsWatched isWatched)
{
    int watched = 0;
    for (int i = 0; i < g.TableCount; ++i) {
        if (isWatched(i)) {
            watched = i;
            break;
        }
    }
    CardRec& rec = g.Table[static_cast<std::size_t>(watched)];
    if (rec.Moving) {
        CardArrived(g, rec);
    }
}

} // namespace

void DispatchState(GameData& g)
{
    switch (g.GameState) {
    case StateId::Paused: WaitStep(g); break;
    case StateId::NormalPlay: PlayStep(g); break;
    case StateId::DealingCards: DealStep(g); break;
    case StateId::GettingCardsGathering: GatherStep(g); break;
    case StateId::GettingCards: ToPileStep(g); break;
    case StateId::GatherAroundFirstCard: SortGatherStep(g); break;
    case StateId::SpreadAheadFirstCard: SortSpreadStep(g); break;
    case StateId::None:
    case StateId::EndOfMatch:
    case StateId::ManaCard: break;
    }
}

void StartWait(GameData& g, int32 ms)
{
    // Must be read before GameState is overwritten. Calling this during a pause would store Paused
    // as the state to return to and lose the real one.
    g.ResumeState = g.GameState;
    g.GameState = StateId::Paused;
    g.PauseStart = g.Svc.Clock->Now();
    g.PauseLength = ms;
}

void StepCard(GameData& g, CardRec& rec)
{
    if (!rec.Moving) {
        return;
    }
    AdvanceCard(rec);
    CardArrived(g, rec);
}

void StepTrickGathering(GameData& g)
{
    AdvanceTableCards(g);
    const int winner = g.WinnerIndex % g.PlayerCount;
    TestWatchedTableCard(g, [&](int i) { return i % g.PlayerCount != winner; });
}

void StepTrickToPile(GameData& g)
{
    // The whole group moves before the test, because the landing action stops the cards and copies
    // their positions to the pile.
    AdvanceTableCards(g);
    TestWatchedTableCard(g, [&](int i) { return i != g.WinnerIndex; });
}

} // namespace corvane
