#pragma once
// Two frames of the game built from synthetic pictures that carry key colour
// where the real ones do: rounded card corners, the pointer's surround and
// most of every glyph cell.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/DrawTable.h"
#include "render/Graphics.h"

#include <memory>
#include <vector>

namespace corvane::bench {

struct RecordedBlit {
    const Surface* Source = nullptr;
    BlitRect Rect;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool Keyed = false;
};

class BlitList final : public BlitRecorder {
public:
    void Record(const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y, bool keyed) override
    {
        Blits.push_back({&source, rect, x, y, keyed});
    }
    std::vector<RecordedBlit> Blits;
};

class FixedClock final : public LocalTimeSource {
public:
    ClockTime Now() const override { return {15, 30}; }
};

struct Scene {
    GameData Game;
    Graphics Gfx;
    DrawState State;
    FixedClock Time;
    TableClock Clock;
    std::int32_t MouseX = 400;
    std::int32_t MouseY = 300;
};

Graphics SyntheticGraphics();
// Hand 1 at its fullest: 40 cards in the hands, a whole trick, the piles,
// eight deck cards, the clock, the mark text and the pointer.
std::unique_ptr<Scene> PlayFrameScene();
// The four-player sheet after hand 10.
std::unique_ptr<Scene> EndOfMatchScene();

// One frame as the game draws it: background, the score page at (780, 5),
// the table, the pointer.
void DrawFrame(Scene& scene);

} // namespace corvane::bench
