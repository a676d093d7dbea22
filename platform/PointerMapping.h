#pragma once
// Where a window position lands in the back buffer. The back buffer is scaled
// into the window with its aspect kept and centred, with bars on two sides;
// these are the renderer's logical-size sums, done in whole numbers so that a
// position on a pixel's edge lands on that pixel.

#include <cstdint>

namespace corvane {

// buffer = (window - Offset) * BufferSpan / WindowSpan, on each axis.
struct Letterbox {
    std::int32_t OffsetX = 0; // window position of the back buffer's left edge
    std::int32_t OffsetY = 0; // and of its top edge
    std::int32_t WindowSpanX = 1;
    std::int32_t BufferSpanX = 1;
    std::int32_t WindowSpanY = 1;
    std::int32_t BufferSpanY = 1;
};

struct BufferPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// Inclusive bounds: least x, least y, greatest x, greatest y.
struct MouseBounds {
    std::int32_t MinX = 0;
    std::int32_t MinY = 0;
    std::int32_t MaxX = 0;
    std::int32_t MaxY = 0;
};

Letterbox FitLetterbox(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t bufferWidth,
                       std::int32_t bufferHeight);

// The back-buffer pixel under a window position; outside the picture (on a
// bar or off the window) it lies outside 0..size-1.
BufferPoint WindowToBuffer(const Letterbox& box, std::int32_t windowX, std::int32_t windowY);

// x first, then y, each to its least and greatest value.
constexpr BufferPoint ClampToBounds(BufferPoint p, const MouseBounds& b)
{
    if (p.X < b.MinX)
        p.X = b.MinX;
    if (p.X > b.MaxX)
        p.X = b.MaxX;
    if (p.Y < b.MinY)
        p.Y = b.MinY;
    if (p.Y > b.MaxY)
        p.Y = b.MaxY;
    return p;
}

} // namespace corvane
