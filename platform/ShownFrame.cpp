/*
 * Copies presented rectangles into a buffer of its own, which Reset must first give the frame's
 * size.
 */
#include "platform/ShownFrame.h"

#include <algorithm>
#include <cstring>

namespace corvane {

void ShownFrame::Reset(std::int32_t width, std::int32_t height)
{
    copy_.Width = std::max(width, 0);
    copy_.Height = std::max(height, 0);
    copy_.Pitch = copy_.Width;
    copy_.Pixels.assign(static_cast<std::size_t>(copy_.Width) * static_cast<std::size_t>(copy_.Height), 0);
    complete_ = false;
}

void ShownFrame::Take(const Surface& frame, std::span<const PixelRect> presented)
{
    if (frame.Width != copy_.Width || frame.Height != copy_.Height)
        return;
    for (const PixelRect& r : presented) {
        // Trims the rectangle to the buffer: X = -10 with W = 30 copies columns 0 to 19.
        const std::int32_t left = std::max(r.X, 0);
        const std::int32_t top = std::max(r.Y, 0);
        const std::int32_t right = std::min(r.X + r.W, copy_.Width);
        const std::int32_t bottom = std::min(r.Y + r.H, copy_.Height);
        if (left >= right || top >= bottom)
            continue;
        for (std::int32_t y = top; y < bottom; ++y)
            std::memcpy(copy_.Row(y) + left, frame.Row(y) + left,
                        static_cast<std::size_t>(right - left) * sizeof(std::uint16_t));
        // One rectangle must cover everything; several that do so together don't count. Once set,
        // the flag holds until the next Reset.
        if (left == 0 && top == 0 && right == copy_.Width && bottom == copy_.Height)
            complete_ = true;
    }
}

} // namespace corvane
