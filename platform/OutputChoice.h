#pragma once
// The output the game opens on: the one that holds a given point of the
// desktop, so that full screen goes where the dialog was.

#include <SDL_rect.h>

#include <cstdint>
#include <optional>
#include <span>

namespace corvane {

// A point of the desktop, in the coordinates the display system gives its
// outputs.
struct DesktopPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The index of the first bounds (right and bottom exclusive) that hold the
// point; 0 when none does or there is no point.
int OutputHolding(std::span<const SDL_Rect> outputs, std::optional<DesktopPoint> point);

// The same over SDL's displays, once video has started.
int SdlOutputHolding(std::optional<DesktopPoint> point);

} // namespace corvane
