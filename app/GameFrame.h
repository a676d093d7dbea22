#pragma once
// The game part of one frame, shared by the real loop and the simulator.

#include "app/FrameInput.h"
#include "game/GameData.h"

namespace corvane {

// The drawing of a frame, around the game steps. The simulator draws nothing.
class FrameDrawing {
public:
    virtual ~FrameDrawing() = default;
    // Display check, background, the pointer font's position.
    virtual void BeforeDispatch(GameData& g) = 0;
    // Score page, table, score sheet and texts.
    virtual void AfterDispatch(GameData& g) = 0;
    // Pointer and flip.
    virtual void EndOfFrame(GameData& g) = 0;
    // Instead of all of the above in a frame held by P: the table as it
    // stands, with the mark that says so.
    virtual void WhilePaused(GameData& g) = 0;
};

// Input, then (unless held by P) the dispatcher and the start of the
// human's picked card, with the drawing in between when one is given. A
// frame held by P only draws.
FrameResult RunGameFrame(GameData& g, const FrameInput& in, FrameDrawing* drawing = nullptr);

} // namespace corvane
