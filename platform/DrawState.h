#pragma once
// What every drawing call needs: the back buffer and the rectangle of it that
// sprite blits may touch. One per display, passed in, never global.

#include "platform/PixelRect.h"
#include "platform/Surface.h"

namespace corvane {

// Sees every accepted blit with its final rectangle, so a benchmark can replay
// exactly the same rectangles through another blitter. Unset in the game.
class BlitRecorder {
public:
    virtual ~BlitRecorder() = default;
    virtual void Record(const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y, bool keyed) = 0;
};

struct DrawState {
    Surface BackBuffer;
    BlitRect ClipRect; // in table coordinates
    BlitRecorder* Recorder = nullptr;
    // Back-buffer pixels per table unit. Every blit is placed and clipped in
    // table coordinates and then mapped; the pictures are made for it.
    double Scale = 1.0;
    // When set, blits touch only these back-buffer pixels: each is placed as
    // on the whole back buffer and then cut, so what they draw equals the
    // same pixels of a whole drawing.
    const PixelRect* PixelClip = nullptr;
    // False: blits are placed (and seen by the recorder) but not drawn.
    bool Draws = true;
};

} // namespace corvane
