#pragma once
// The picture of one frame: background, the score page's corner blit, the
// table with its sheet and texts, the mark of a game held by P, and the
// pointer on top.

#include "app/PictureKey.h"
#include "game/GameData.h"
#include "platform/ChangedRects.h"
#include "platform/DrawState.h"
#include "platform/FrameBlits.h"
#include "render/DrawTable.h"
#include "render/Graphics.h"

#include <span>

namespace corvane {

inline constexpr int32 ScorePageCornerX = 780;
inline constexpr int32 ScorePageCornerY = 5;
inline constexpr int32 PointerHotSpot = 16;
inline constexpr int32 PointerSize = 32;

void DrawFramePicture(const GameData& g, Graphics& gfx, DrawState& draw, const TableClock& clock, int32 mouseX,
                      int32 mouseY);

// The same picture drawn only inside the rectangles (back-buffer pixels),
// each in the whole drawing's order; the rest of the back buffer keeps what
// it holds. Where it held the last frame and the rectangles cover what
// changed, the buffer then equals a whole drawing.
void DrawFramePictureIn(const GameData& g, Graphics& gfx, DrawState& draw, const TableClock& clock, int32 mouseX,
                        int32 mouseY, std::span<const PixelRect> rects);

// What the drawing of changed pictures keeps from frame to frame.
struct ChangedDrawing {
    ChangedRects Changes; // of the last frame drawn
    FrameBlits Blits;
};

// The picture of next (its clock and pointer the key's) drawn over the
// picture of shown that the back buffer holds: only inside the rectangles
// that differ, or whole without shown (the pictures may then be new). Returns
// those rectangles in back-buffer pixels, for the present, valid until the
// next call.
std::span<const PixelRect> DrawChangedPicture(const GameData& g, Graphics& gfx, DrawState& draw,
                                              const ClockFormat& format, const PictureKey* shown,
                                              const PictureKey& next, ChangedDrawing& drawing);

} // namespace corvane
