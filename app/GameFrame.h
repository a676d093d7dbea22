#pragma once
// The game part of one frame, shared by the real loop and the simulator.

#include "app/FrameInput.h"
#include "game/GameData.h"

namespace corvane {

// The drawing of a frame, around the game steps. The simulator draws nothing.
class FrameDrawing {
public:
    virtual ~FrameDrawing() = default;
    // Before the dispatcher: the display is made sure of.
    virtual void BeforeDispatch(GameData& g) = 0;
    // After the picked card has started: the frame's picture, drawn and
    // presented unless it is already on screen.
    virtual void EndOfFrame(GameData& g) = 0;
    // Instead of both in a frame held by P: the table as it stands, with the
    // mark that says so.
    virtual void WhilePaused(GameData& g) = 0;
};

// Input, then (unless held by P) the dispatcher and the start of the
// human's picked card, with the drawing around them when one is given. A
// frame held by P only draws; a frame that ends the program or confirms a
// new match does nothing more.
FrameResult RunGameFrame(GameData& g, const FrameInput& in, FrameDrawing* drawing = nullptr);

} // namespace corvane
