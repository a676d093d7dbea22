#pragma once
// Draws the picture of a frame exactly as the game does, with the game's own
// pictures, at a fixed time of day, so that the same game always gives the
// same pixels.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/ClockText.h"
#include "render/DrawTable.h"
#include "render/Graphics.h"
#include "tools/sim/AutoHuman.h"

namespace corvane::sim {

// The clock of every drawn frame: noon, in the "C" locale's words.
inline constexpr ClockTime FrameClockTime{12, 0};

class FixedLocalTime final : public LocalTimeSource {
public:
    explicit FixedLocalTime(ClockTime time) : time_(time) {}
    ClockTime Now() const override { return time_; }

private:
    ClockTime time_;
};

class FramePainter {
public:
    // The table is width x height, as the game's screen; the back buffer is
    // that times scale, for pictures made for scale.
    FramePainter(Graphics gfx, int32 width, int32 height, double scale = 1.0);
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // The picture of the game as a frame leaves it, the pointer at pointer.
    const Surface& Paint(const GameData& g, ScreenPoint pointer);

private:
    Graphics gfx_;
    DrawState draw_;
    FixedLocalTime time_{FrameClockTime};
    TableClock clock_;
};

} // namespace corvane::sim
