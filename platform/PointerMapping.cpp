#include "platform/PointerMapping.h"

#include <cmath>

namespace corvane {

namespace {

// Rounds towards minus infinity, also for positions left of the picture.
std::int32_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return static_cast<std::int32_t>(q);
}

} // namespace

Letterbox FitLetterbox(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t bufferWidth,
                       std::int32_t bufferHeight)
{
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || bufferWidth <= 0 || bufferHeight <= 0)
        return box;
    // The renderer's own test for "same aspect".
    const float wantAspect = static_cast<float>(bufferWidth) / static_cast<float>(bufferHeight);
    const float realAspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    if (std::fabs(wantAspect - realAspect) < 0.0001f) {
        box = {0, 0, windowWidth, bufferWidth, windowHeight, bufferHeight};
    } else if (wantAspect > realAspect) {
        // Window taller than the picture: bars above and below.
        const std::int32_t shown = FloorDiv(std::int64_t{bufferHeight} * windowWidth, bufferWidth);
        box = {0, (windowHeight - shown) / 2, windowWidth, bufferWidth, windowWidth, bufferWidth};
    } else {
        // Window wider than the picture: bars left and right.
        const std::int32_t shown = FloorDiv(std::int64_t{bufferWidth} * windowHeight, bufferHeight);
        box = {(windowWidth - shown) / 2, 0, windowHeight, bufferHeight, windowHeight, bufferHeight};
    }
    return box;
}

BufferPoint WindowToBuffer(const Letterbox& box, std::int32_t windowX, std::int32_t windowY)
{
    return {FloorDiv(std::int64_t{windowX - box.OffsetX} * box.BufferSpanX, box.WindowSpanX),
            FloorDiv(std::int64_t{windowY - box.OffsetY} * box.BufferSpanY, box.WindowSpanY)};
}

} // namespace corvane
