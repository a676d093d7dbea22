#pragma once
// Which parts of the back buffer differ from the last presented frame. The
// buffer is compared in tiles against a copy of what was presented; changed
// tiles next to each other in a row of tiles become one rectangle.

#include "platform/PixelRect.h"
#include "platform/Surface.h"

#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

class ChangedTiles {
public:
    static constexpr std::int32_t TileSize = 32;

    // For a buffer of this size; the next compare reports the whole buffer.
    void Reset(std::int32_t width, std::int32_t height);

    // The next compare reports the whole buffer (the screen was lost).
    void ForgetScreen() { full_ = true; }

    // The rectangles of `frame` that differ from the last compared frame,
    // which becomes `frame`. Empty when nothing changed. A frame of another
    // size than Reset's is reported whole after a Reset to its size.
    std::span<const PixelRect> Compare(const Surface& frame);

    // The last compared frame; null before the first compare after Reset.
    const Surface* Shown() const { return haveShown_ ? &shown_ : nullptr; }

private:
    void MarkBand(const Surface& frame, std::int32_t y, std::int32_t h);
    void CopyRect(const Surface& frame, const PixelRect& r);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    bool full_ = true;
    bool haveShown_ = false;
    Surface shown_;
    std::vector<PixelRect> rects_;     // room for every tile, made once
    std::vector<std::uint8_t> differs_; // per tile of the band being compared
};

} // namespace corvane
