#pragma once
// A copy of the frame on screen, kept up to date one presented rectangle at
// a time, so that a window surface SDL drops on a size event can be painted
// again without the game.

#include "platform/PixelRect.h"
#include "platform/Surface.h"

#include <cstdint>
#include <span>

namespace corvane {

class ShownFrame {
public:
    // A buffer of width x height is to be shown; nothing of it is yet.
    void Reset(std::int32_t width, std::int32_t height);

    // The rectangles of frame were presented. A frame of another size than
    // Reset's is not taken.
    void Take(const Surface& frame, std::span<const PixelRect> presented);

    // The frame on screen; null until a present covered the whole of it.
    const Surface* Shown() const { return complete_ ? &copy_ : nullptr; }

private:
    Surface copy_;
    bool complete_ = false;
};

} // namespace corvane
