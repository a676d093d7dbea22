/*
 * Maps a desktop point to the index of the display that contains it, falling back to display 0.
 * SdlOutputHolding gathers the bounds from SDL and leaves the decision to OutputHolding.
 */
#include "platform/OutputChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace corvane {

int OutputHolding(std::span<const SDL_Rect> outputs, std::optional<DesktopPoint> point)
{
    if (!point)
        return 0;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const SDL_Rect& r = outputs[i];
        // A display at x = 1920 with width 1920 holds 1920 to 3839. An empty rectangle holds no
        // point.
        if (point->X >= r.x && point->X - r.x < r.w && point->Y >= r.y && point->Y - r.y < r.h)
            return static_cast<int>(i);
    }
    return 0;
}

int SdlOutputHolding(std::optional<DesktopPoint> point)
{
    if (!point)
        return 0;
    // More outputs than any desk holds; those past the last are not looked at.
    std::array<SDL_Rect, 16> outputs{};
    // SDL reports failure as a negative number; the loop then does not run and the empty span
    // below leads to display 0.
    const int count = std::min(SDL_GetNumVideoDisplays(), static_cast<int>(outputs.size()));
    // A display whose bounds cannot be read keeps its place as an empty rectangle, so the later
    // indexes still match SDL's.
    for (int i = 0; i < count; ++i)
        if (SDL_GetDisplayBounds(i, &outputs[static_cast<std::size_t>(i)]) != 0)
            outputs[static_cast<std::size_t>(i)] = {};
    return OutputHolding(std::span<const SDL_Rect>(outputs.data(), static_cast<std::size_t>(std::max(count, 0))), point);
}

} // namespace corvane
