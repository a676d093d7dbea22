#include "platform/PointerMapping.h"

#include <cmath>

namespace corvane {

Letterbox FitLetterbox(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t bufferWidth,
                       std::int32_t bufferHeight)
{
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || bufferWidth <= 0 || bufferHeight <= 0)
        return box;
    const float wantAspect = static_cast<float>(bufferWidth) / static_cast<float>(bufferHeight);
    const float realAspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    if (std::fabs(wantAspect - realAspect) < 0.0001f) {
        box.ScaleX = static_cast<float>(windowWidth) / static_cast<float>(bufferWidth);
        box.ScaleY = static_cast<float>(windowHeight) / static_cast<float>(bufferHeight);
    } else if (wantAspect > realAspect) {
        // Window taller than the picture: bars above and below.
        const float scale = static_cast<float>(windowWidth) / static_cast<float>(bufferWidth);
        const auto shown = static_cast<std::int32_t>(std::floor(static_cast<float>(bufferHeight) * scale));
        box.ScaleX = box.ScaleY = scale;
        box.OffsetY = (windowHeight - shown) / 2;
    } else {
        // Window wider than the picture: bars left and right.
        const float scale = static_cast<float>(windowHeight) / static_cast<float>(bufferHeight);
        const auto shown = static_cast<std::int32_t>(std::floor(static_cast<float>(bufferWidth) * scale));
        box.ScaleX = box.ScaleY = scale;
        box.OffsetX = (windowWidth - shown) / 2;
    }
    return box;
}

BufferPoint WindowToBuffer(const Letterbox& box, std::int32_t windowX, std::int32_t windowY)
{
    const float x = static_cast<float>(windowX - box.OffsetX) / box.ScaleX;
    const float y = static_cast<float>(windowY - box.OffsetY) / box.ScaleY;
    return {static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::floor(y))};
}

} // namespace corvane
