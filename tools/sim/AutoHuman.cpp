/*
 * Turns a card choice for seat 0 into one frame's mouse or keyboard input. HumanInput first asks
 * whether a card can be played now, lets R for the re-ordering go before a click, and otherwise
 * has a card chosen, finds its slot and searches that card for an uncovered point. Nothing is
 * remembered between calls, so an empty input leaves the decision to the next one.
 */
#include "tools/sim/AutoHuman.h"

#include "ai/ComputerPlayer.h"
#include "app/FrameCommands.h"
#include "game/CardMotion.h"

#include <cmath>

namespace corvane::sim {

namespace {

// The pick's own hit test: strictly inside, compared as floating point.
bool Covers(const CardRec& rec, int32 x, int32 y)
{
    const double px = x;
    const double py = y;
    return rec.X < px && px < rec.X + static_cast<float>(rec.Width) && rec.Y < py &&
           py < rec.Y + static_cast<float>(rec.Height);
}

// Later slots count as lying above earlier ones; empty slots hide nothing.
bool CoveredFromAbove(const GameData& g, int slot, int32 x, int32 y)
{
    for (int above = slot + 1; above < HandSlotsUsed; ++above) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(above)];
        if (rec.Present && Covers(rec, x, y)) {
            return true;
        }
    }
    return false;
}

// The card seat 0's level chooses: the book's rule, or the expert's.
int16 HumanChoice(const GameData& g)
{
    const SeatView view = SeatViewOf(g, 0);
    // An Expert seat without an expert service falls through to the book's rule.
    if (g.Levels[0] == OpponentLevel::Expert && g.Svc.Expert != nullptr) {
        return g.Svc.Expert->ChooseCard(view);
    }
    return ChooseCard(view);
}

} // namespace

bool VisiblePointOf(const GameData& g, int slot, ScreenPoint& out)
{
    const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
    // The smallest whole coordinate strictly right of the edge: X 10.0 and X 10.5 both give 11.
    const auto left = static_cast<int32>(std::floor(rec.X)) + 1;
    const auto top = static_cast<int32>(std::floor(rec.Y)) + 1;
    // Cards higher in the row lie to the right, so the left strip usually
    // shows; try the middle height first, then the rest of the card.
    const int32 middle = top + rec.Height / 2;
    for (int32 dy = 0; dy < rec.Height; ++dy) {
        // Rows alternate around the middle: with Height 5 they are top+2, top+1, top+3, top and
        // top+4, so each is tried once.
        const int32 y = (dy % 2 == 0) ? middle + dy / 2 : middle - (dy + 1) / 2;
        for (int32 x = left; x < left + rec.Width; ++x) {
            // Covers is still needed because the loop's last column or row can lie on the far
            // edge.
            if (Covers(rec, x, y) && !CoveredFromAbove(g, slot, x, y)) {
                out = {x, y};
                return true;
            }
        }
    }
    return false;
}

int16 HumanSlotOf(const GameData& g, int16 card)
{
    for (int16 slot = 0; slot < HandSlotsUsed; ++slot) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
        if (rec.Present && rec.Card == card) {
            return slot;
        }
    }
    return -1;
}

bool HumanCanPlayNow(const GameData& g)
{
    return !g.Paused && g.GameState == StateId::NormalPlay && g.HumanToPlay && g.TurnSeat == 0 &&
           !g.PickLocked && !AnyCardMoving(g);
}

FrameInput HumanInput(const GameData& g, bool wantSort, int16& card)
{
    FrameInput in;
    card = -1;
    if (!HumanCanPlayNow(g)) {
        return in;
    }
    if (wantSort && MayReorderNow(g)) {
        PressKey(in, ScanCode::R);
        return in;
    }
    const int16 chosen = HumanChoice(g);
    const int16 slot = HumanSlotOf(g, chosen);
    ScreenPoint point;
    // The slot test has to come first, since VisiblePointOf indexes the hand with it.
    if (slot < 0 || !VisiblePointOf(g, slot, point)) {
        return in;
    }
    in.LeftButton = true;
    in.MouseX = point.X;
    in.MouseY = point.Y;
    card = chosen;
    return in;
}

} // namespace corvane::sim
