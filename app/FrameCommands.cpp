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
    if (!g.PLatch && !ModifierHeld(in))
        TogglePause(g);
    g.PLatch = true;
}

// No latch: once the state has changed the conditions no longer hold.
void HandleSortKey(GameData& g, const FrameInput& in)
{
    if (KeyPressed(in, ScanCode::R) && !ModifierHeld(in) && MayReorderNow(g)) {
        g.SortReturnState = g.GameState;
        g.GameState = StateId::GatherAroundFirstCard;
        g.HighlightSlot = -1; // the cards change slots

    }
}

// Tested level by level: a held button picks once, since the pick locks.
void HandleClick(GameData& g, const FrameInput& in)
{
    if (!in.LeftButton || g.ClickSwallowed) {
        return;
    }
    if (g.GameState == StateId::EndOfMatch) {
        ContinueFromScoreSheet(g);
    } else if (HumanMayPick(g)) {
        g.PickedSlot = PickHumanCard(g, in.MouseX, in.MouseY);
    }
}

bool WentDown(const GameData& g, const FrameInput& in, ScanCode key)
{
    return KeyPressed(in, key) && !g.KeysBefore[static_cast<std::size_t>(key)];
}

bool AnyKeyWentDown(const GameData& g, const FrameInput& in)
{
    return (in.KeyState & ~g.KeysBefore).any();
}

void ShowHelp(GameData& g)
{
    g.HelpShown = true;
    g.HelpHolds = !g.Paused;
    g.Paused = true;
}

// The key or click that closes the help does nothing else, held or not.
void CloseHelp(GameData& g, const FrameInput& in)
{
    g.HelpShown = false;
    if (g.HelpHolds)
        g.Paused = false;
    g.HelpHolds = false;
    g.PLatch = KeyPressed(in, ScanCode::P);
    g.LeftLatch = KeyPressed(in, ScanCode::Left);
    g.RightLatch = KeyPressed(in, ScanCode::Right);
    g.PlayKeyLatch = KeyPressed(in, ScanCode::Enter) || KeyPressed(in, ScanCode::KeypadEnter) ||
                     KeyPressed(in, ScanCode::Space);
    g.ClickSwallowed = in.LeftButton;
}

// Another window took the keyboard: the game holds as with P, and stays held
// when the help closes. The score sheet waits anyway.
void HoldOnFocusLoss(GameData& g, const FrameInput& in)
{
    if (!in.FocusLost || g.GameState == StateId::EndOfMatch)
        return;
    g.Paused = true;
    g.HelpHolds = false;
}

std::uint32_t ClockNow(const GameData& g) { return g.Svc.Clock != nullptr ? g.Svc.Clock->Now() : 0; }

bool NewMatchConfirmed(GameData& g, const FrameInput& in)
{
    const std::uint32_t now = ClockNow(g);
    if (g.NewMatchAsked && TicksSince(g.NewMatchAskedAt, now) > NewMatchConfirmMilliseconds)
        g.NewMatchAsked = false;
    if (!CtrlHeld(in) || !WentDown(g, in, ScanCode::N))
        return false;
    if (g.NewMatchAsked) {
        g.NewMatchAsked = false;
        return true;
    }
    g.NewMatchAsked = true;
    g.NewMatchAskedAt = now;
    return false;
}

// The keys beside play: help, sound, a new match and Ctrl+Q. Returns what
// the frame must do, or Continue.
FrameResult HandleCommandKeys(GameData& g, const FrameInput& in)
{
    if (CtrlHeld(in) && KeyPressed(in, ScanCode::Q))
        return FrameResult::EndProgram;
    if (NewMatchConfirmed(g, in))
        return FrameResult::NewMatch;
    if (ModifierHeld(in))
        return FrameResult::Continue;
    if (WentDown(g, in, ScanCode::M))
        g.SoundOn = !g.SoundOn;
    if (WentDown(g, in, ScanCode::F1))
        ShowHelp(g);
    return FrameResult::Continue;
}

void RememberHeld(GameData& g, const FrameInput& in)
{
    g.KeysBefore = in.KeyState;
    g.ButtonBefore = in.LeftButton;
    if (!in.LeftButton)
        g.ClickSwallowed = false;
}

// While the help shows, a new key or click only closes it.
FrameResult HandleHelpInput(GameData& g, const FrameInput& in)
{
    if (AnyKeyWentDown(g, in) || (in.LeftButton && !g.ButtonBefore))
        CloseHelp(g, in);
    RememberHeld(g, in);
    g.PickedSlot = -1;
    return FrameResult::Continue;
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

bool SystemCursorWanted(const GameData& g, const FrameInput& in) { return g.Paused || !in.PointerOnTable; }

bool MayReorderNow(const GameData& g)
{
    // A single card has nothing to re-order, and its gather would never land.
    return g.Seat[0].HandCount > CardsThisHand(g) - 1 && g.TurnSeat == 0 && g.GameState == StateId::NormalPlay &&
           !AnyCardMoving(g) && CanReorderHand(g);
}

FrameResult HandleFrameInput(GameData& g, const FrameInput& in)
{
    HoldOnFocusLoss(g, in);
    if (g.HelpShown)
        return HandleHelpInput(g, in);
    if (KeyPressed(in, ScanCode::Escape)) {
        return FrameResult::EndProgram;
    }
    const FrameResult command = HandleCommandKeys(g, in);
    if (command != FrameResult::Continue || g.HelpShown) {
        RememberHeld(g, in);
        g.PickedSlot = -1;
        return command;
    }
    RememberHeld(g, in);
    HandlePauseKey(g, in);
    HandleSortKey(g, in);
    g.PickedSlot = -1;
    HandleClick(g, in);
    HandlePlayKeys(g, in);
    return FrameResult::Continue;
}

} // namespace corvane
