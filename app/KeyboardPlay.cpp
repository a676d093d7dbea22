#include "app/KeyboardPlay.h"

#include "app/FrameCommands.h"
#include "game/HandSetUp.h"
#include "game/Rules.h"

#include <initializer_list>

namespace corvane {

namespace {

// True once per press of any of the keys.
bool PressedOnce(const FrameInput& in, std::initializer_list<ScanCode> keys, bool& latch)
{
    bool down = false;
    for (const ScanCode key : keys)
        down = down || KeyPressed(in, key);
    const bool once = down && !latch;
    latch = down;
    return once;
}

bool AtRest(const CardRec& rec) { return rec.Present && !rec.Moving; }

// The card at rest that may be played nearest to the highlighted one on the
// given side, by position on the table (the slots follow it, but the table
// is what counts).
int16 NeighbourSlot(const GameData& g, int16 from, int direction)
{
    const auto& hand = g.Seat[0].Hand;
    const float x = hand[static_cast<std::size_t>(from)].X;
    int16 best = -1;
    for (int slot = 0; slot < HandSlotsUsed; ++slot) {
        const CardRec& rec = hand[static_cast<std::size_t>(slot)];
        if (slot == from || !AtRest(rec) || (rec.X - x) * static_cast<float>(direction) <= 0 ||
            !IsLegalForHuman(g, slot))
            continue;
        if (best < 0 || (rec.X - hand[static_cast<std::size_t>(best)].X) * static_cast<float>(direction) < 0)
            best = static_cast<int16>(slot);
    }
    return best < 0 ? from : best;
}

bool HighlightOnCard(const GameData& g)
{
    return g.HighlightSlot >= 0 && g.HighlightSlot < HandSlotsUsed &&
           AtRest(g.Seat[0].Hand[static_cast<std::size_t>(g.HighlightSlot)]);
}

void MoveHighlight(GameData& g, int direction)
{
    if (!g.HighlightShown) {
        // The first arrow key only shows the highlight where play would start.
        g.HighlightShown = true;
        g.HighlightSlot = FirstPlayableSlot(g);
        return;
    }
    g.HighlightSlot = NeighbourSlot(g, g.HighlightSlot, direction);
}

} // namespace

int16 FirstPlayableSlot(const GameData& g)
{
    const auto& hand = g.Seat[0].Hand;
    int16 first = -1;
    for (int slot = 0; slot < HandSlotsUsed; ++slot) {
        const CardRec& rec = hand[static_cast<std::size_t>(slot)];
        if (!AtRest(rec) || !IsLegalForHuman(g, slot))
            continue;
        if (first < 0 || rec.X < hand[static_cast<std::size_t>(first)].X)
            first = static_cast<int16>(slot);
    }
    return first;
}

void HandlePlayKeys(GameData& g, const FrameInput& in)
{
    const bool left = PressedOnce(in, {ScanCode::Left}, g.LeftLatch);
    const bool right = PressedOnce(in, {ScanCode::Right}, g.RightLatch);
    const bool play = PressedOnce(in, {ScanCode::Enter, ScanCode::KeypadEnter, ScanCode::Space}, g.PlayKeyLatch);
    // Alt+Enter is the desktop's; with any modifier held no key moves play.
    if (ModifierHeld(in)) {
        if (g.PickedSlot >= 0)
            g.HighlightSlot = -1;
        return;
    }
    if (play && g.GameState == StateId::EndOfMatch) {
        ContinueFromScoreSheet(g);
        return;
    }
    if (g.PickedSlot >= 0) {
        g.HighlightSlot = -1; // a click played; the next turn starts afresh
        return;
    }
    if (!HumanMayPick(g))
        return;
    // A new turn, or a hand re-ordered: the highlight starts again on the
    // first card that may be played.
    if (g.HighlightShown && !HighlightOnCard(g))
        g.HighlightSlot = FirstPlayableSlot(g);
    if (left || right)
        MoveHighlight(g, right ? 1 : -1);
    if (play && g.HighlightShown)
        g.PickedSlot = PickHumanSlot(g, g.HighlightSlot);
    if (g.PickedSlot >= 0)
        g.HighlightSlot = -1;
}

} // namespace corvane
