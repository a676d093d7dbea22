/*
 * Gathers changed areas in a fixed array and turns them into buffer pixels on request. Reset sets
 * the table size that Add cuts to, so it comes first. The stored rectangles never overlap one
 * another, and once the whole table is marked, Add does nothing until the next Reset.
 */
#include "platform/ChangedRects.h"

#include "platform/ScaledBlit.h"

#include <algorithm>

namespace corvane {

namespace {

// Edges are half open, so rectangles that only touch do not overlap and stay separate.
bool Overlap(const BlitRect& a, const BlitRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

BlitRect Bounds(const BlitRect& a, const BlitRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace

void ChangedRects::Reset(std::int32_t tableWidth, std::int32_t tableHeight)
{
    width_ = std::max(tableWidth, 0);
    height_ = std::max(tableHeight, 0);
    whole_ = false;
    count_ = 0;
}

void ChangedRects::AddWhole()
{
    whole_ = true;
    count_ = 0;
    if (width_ > 0 && height_ > 0)
        rects_[count_++] = {0, 0, width_, height_};
}

void ChangedRects::Add(const BlitRect& rect)
{
    if (whole_)
        return;
    BlitRect r{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, width_),
               std::min(rect.Bottom, height_)};
    if (r.Left >= r.Right || r.Top >= r.Bottom)
        return;
    // A merged rectangle may reach others it did not before: look again.
    for (std::size_t i = 0; i < count_;) {
        if (!Overlap(rects_[i], r)) {
            ++i;
            continue;
        }
        r = Bounds(rects_[i], r);
        // The last entry fills the gap, as order does not matter. With 0..10 and 20..30 stored on
        // the same rows, adding 5..25 first grows to 0..25, then from the start again to 0..30,
        // and one rectangle is left. Each merge removes an entry, so the loop ends.
        rects_[i] = rects_[--count_];
        i = 0;
    }
    if (count_ == Capacity) {
        AddWhole();
        return;
    }
    rects_[count_++] = r;
}

std::span<const PixelRect> ChangedRects::InPixels(double scale, std::int32_t bufferW, std::int32_t bufferH)
{
    std::size_t n = 0;
    for (const BlitRect& r : Rects()) {
        // Edges are mapped, not widths, so neighbours that share a table edge share a pixel edge
        // too. A rectangle that ends up without width or height is left out.
        const std::int32_t left = std::clamp(ScaledEdge(r.Left, scale), 0, bufferW);
        const std::int32_t top = std::clamp(ScaledEdge(r.Top, scale), 0, bufferH);
        const std::int32_t right = std::clamp(ScaledEdge(r.Right, scale), 0, bufferW);
        const std::int32_t bottom = std::clamp(ScaledEdge(r.Bottom, scale), 0, bufferH);
        if (left < right && top < bottom)
            pixels_[n++] = {left, top, right - left, bottom - top};
    }
    return {pixels_.data(), n};
}

} // namespace corvane
