#include "app/GameFrame.h"

#include "app/FrameCommands.h"
#include "game/CardMotion.h"
#include "game/StateMachine.h"

namespace corvane {

FrameResult RunGameFrame(GameData& g, const FrameInput& in, FrameDrawing* drawing)
{
    // The end, or a new match the caller starts: nothing more of this one.
    if (const FrameResult result = HandleFrameInput(g, in); result != FrameResult::Continue) {
        return result;
    }
    if (g.Paused) {
        if (drawing != nullptr) {
            drawing->WhilePaused(g);
        }
        return FrameResult::Continue;
    }
    if (drawing != nullptr) {
        drawing->BeforeDispatch(g);
    }
    DispatchState(g);
    // The picked card leaves in the frame it was clicked.
    if (g.PickedSlot >= 0) {
        PlayCardToTable(g, g.Seat[0].Hand[static_cast<std::size_t>(g.PickedSlot)]);
    }
    if (drawing != nullptr) {
        drawing->EndOfFrame(g);
    }
    return FrameResult::Continue;
}

} // namespace corvane
