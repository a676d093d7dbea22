#include "tools/sim/FramePainter.h"

#include "app/TableFrame.h"
#include "platform/SurfaceOps.h"

namespace corvane::sim {

FramePainter::FramePainter(Graphics gfx, int32 width, int32 height) : gfx_(std::move(gfx))
{
    draw_.BackBuffer = CreateSurface(width, height);
    SetClipRect(draw_, width, height);
    clock_ = {&time_, ClockFormatFromLocale("C")};
}

const Surface& FramePainter::Paint(const GameData& g, ScreenPoint pointer)
{
    DrawFramePicture(g, gfx_, draw_, clock_, pointer.X, pointer.Y);
    return draw_.BackBuffer;
}

} // namespace corvane::sim
