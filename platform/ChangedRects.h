#pragma once
// The parts of the table that differ from the frame on screen: rectangles in
// table coordinates, merged where they overlap, and the same rectangles in
// back-buffer pixels for the drawing and the present. A fixed number of them;
// more than that, or a change nobody can place, is the whole table.

#include "platform/PixelRect.h"
#include "platform/Surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace corvane {

class ChangedRects {
public:
    static constexpr std::size_t Capacity = 32;

    // Nothing changed yet, on a table of width x height.
    void Reset(std::int32_t tableWidth, std::int32_t tableHeight);

    // [Left, Right) x [Top, Bottom) changed; cut to the table and merged with
    // every rectangle it overlaps.
    void Add(const BlitRect& rect);
    void AddWhole();

    bool Whole() const { return whole_; }
    bool Empty() const { return count_ == 0; }
    std::span<const BlitRect> Rects() const { return {rects_.data(), count_}; }

    // The rectangles in the pixels of a back buffer of bufferW x bufferH at
    // scale: each edge at round(edge * scale), as every blit maps its own, so
    // a blit inside a rectangle stays inside it. Valid until the next change.
    std::span<const PixelRect> InPixels(double scale, std::int32_t bufferW, std::int32_t bufferH);

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    bool whole_ = false;
    std::size_t count_ = 0;
    std::array<BlitRect, Capacity> rects_{};
    std::array<PixelRect, Capacity> pixels_{};
};

} // namespace corvane
