/*
 * Draws every frame into one back buffer, so the picture Paint returns holds only until the next
 * call.
 */
#include "tools/sim/FramePainter.h"

#include "app/TableFrame.h"
#include "platform/ScaledBlit.h"

namespace corvane::sim {

FramePainter::FramePainter(Graphics gfx, int32 width, int32 height, double scale) : gfx_(std::move(gfx))
{
    SetDrawScale(draw_, scale, width, height);
    // clock_ points at this object's own time_, so a copied painter would depend on the first one.
    clock_ = {&time_, ClockFormatFromLocale("C")};
}

const Surface& FramePainter::Paint(const GameData& g, ScreenPoint pointer)
{
    DrawFramePicture(g, gfx_, draw_, clock_, pointer.X, pointer.Y);
    return draw_.BackBuffer;
}

} // namespace corvane::sim
