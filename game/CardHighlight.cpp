/*
 * Lets the stored highlight slot through only when every condition for a human pick holds and the
 * card there is at rest; it changes no state.
 */
#include "game/CardHighlight.h"

namespace corvane {

int16 HighlightedSlot(const GameData& g)
{
    if (!g.HighlightShown || g.GameState != StateId::NormalPlay || !g.HumanToPlay || g.TurnSeat != 0 ||
        g.PickLocked || g.HighlightSlot < 0 || g.HighlightSlot >= HandSlotsUsed)
        return -1;
    const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(g.HighlightSlot)];
    return rec.Present && !rec.Moving ? g.HighlightSlot : int16{-1};
}

} // namespace corvane
