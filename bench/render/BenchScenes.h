#pragma once
// The frames the render benchmark draws: the busiest ones play reaches, with
// the game's pictures (or synthetic ones that carry key colour where the
// real ones do: rounded card corners, the pointer's surround, glyph cells).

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
    explicit Scene(const GameData& game) : Game(game) {}

    GameData Game;
    Graphics Gfx;
    DrawState State;
    FixedClock Time;
    TableClock Clock;
    std::int32_t MouseX = 400;
    std::int32_t MouseY = 300;
};

Graphics SyntheticGraphics();

// The worst frames play reaches, found by playing whole four-player matches
// in the simulator: the deal frame, the trick frame (play, gathering, the
// pile run) and the score-sheet frame with the most cards drawn. The
// pictures are the game's own, from its archive; synthetic ones when the
// archive cannot be read.
enum class Reachable { Deal, Trick, Sheet };
std::unique_ptr<Scene> ReachableScene(Reachable which);
// Cards the scene draws.
int CardsDrawn(const GameData& g);

// One frame as the game draws it: background, the score page at (780, 5),
// the table, the pointer.
void DrawFrame(Scene& scene);

} // namespace corvane::bench
