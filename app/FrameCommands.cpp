#include "app/FrameCommands.h"

#include "app/KeyboardPlay.h"
#include "game/Rules.h"
#include "game/CardModel.h"
#include "game/CardMotion.h"
#include "game/HandReorder.h"
#include "game/HandSetUp.h"

namespace corvane {

namespace {

void TogglePause(GameData& g) { g.Paused = !g.Paused; }

// Holding P toggles once; the latch opens when the key is released.
void HandlePauseKey(GameData& g, const FrameInput& in)
{
    if (!KeyPressed(in, ScanCode::P)) {
        g.PLatch = false;
        return;
    }
    if (!g.PLatch) {
        TogglePause(g);
        g.PLatch = true;
    }
}

// No latch: once the state has changed the conditions no longer hold.
void HandleSortKey(GameData& g, const FrameInput& in)
{
    if (KeyPressed(in, ScanCode::R) && MayReorderNow(g)) {
        g.SortReturnState = g.GameState;
        g.GameState = StateId::GatherAroundFirstCard;
        g.HighlightSlot = -1; // the cards change slots

    }
}

// Tested level by level: a held button picks once, since the pick locks.
void HandleClick(GameData& g, const FrameInput& in)
{
    if (!in.LeftButton) {
        return;
    }
    if (g.GameState == StateId::EndOfMatch) {
        ContinueFromScoreSheet(g);
    } else if (HumanMayPick(g)) {
        g.PickedSlot = PickHumanCard(g, in.MouseX, in.MouseY);
    }
}

} // namespace

bool HumanMayPick(const GameData& g)
{
    return !g.Paused && g.GameState == StateId::NormalPlay && g.HumanToPlay && g.TurnSeat == 0 &&
           !g.PickLocked;
}

void ContinueFromScoreSheet(GameData& g)
{
    g.GameState = StateId::ManaCard;
    NewHand(g);
    g.HighlightSlot = -1; // the slots fill with new cards
}

bool MayReorderNow(const GameData& g)
{
    // A single card has nothing to re-order, and its gather would never land.
    return g.Seat[0].HandCount > CardsThisHand(g) - 1 && g.TurnSeat == 0 && g.GameState == StateId::NormalPlay &&
           !AnyCardMoving(g) && CanReorderHand(g);
}

FrameResult HandleFrameInput(GameData& g, const FrameInput& in)
{
    if (KeyPressed(in, ScanCode::Escape)) {
        return FrameResult::EndProgram;
    }
    HandlePauseKey(g, in);
    HandleSortKey(g, in);
    g.PickedSlot = -1;
    HandleClick(g, in);
    HandlePlayKeys(g, in);
    return FrameResult::Continue;
}

} // namespace corvane
