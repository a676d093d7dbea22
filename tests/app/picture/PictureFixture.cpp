/*
 * Loads the game's pictures once per scale and draws and compares frames for the picture tests.
 * GamePicturesAt keeps each loaded set in a static map, whose references stay valid as other
 * scales are added. TableBuffer makes the buffer that DrawWhole fills from a key, and Compare
 * counts where two such buffers differ.
 */
#include "PictureFixture.h"

#include "platform/ScaledBlit.h"
#include "render/HighlightFrame.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"

#include <map>

namespace corvane::test {

GamePictures& GamePicturesAt(double k)
{
    static std::map<double, GamePictures> loaded;
    auto [it, fresh] = loaded.try_emplace(k);
    if (fresh) {
        // A failed load stays in the map and is not tried again, so callers check Failure first.
        if (auto failure = sim::LoadGamePictures(CORVANE_TEST_PAK, it->second.Gfx, k))
            it->second.Failure = *failure;
        it->second.Gfx.SurfHighlight = MakeHighlightFrame(102, 153, k);
    }
    return it->second;
}

DrawState TableBuffer(double k)
{
    DrawState draw;
    SetDrawScale(draw, k, 800, 600);
    return draw;
}

const ClockFormat& CFormat()
{
    static const ClockFormat format = ClockFormatFromLocale("C");
    return format;
}

void DrawWhole(const GameData& g, Graphics& gfx, DrawState& draw, const PictureKey& key)
{
    const sim::FixedLocalTime time({key.ClockHour, key.ClockMinute});
    DrawFramePicture(g, gfx, draw, TableClock{&time, CFormat()}, key.MouseX, key.MouseY);
}

Differences Compare(const Surface& a, const Surface& b)
{
    Differences d;
    // Walks a's size, so b must not be smaller.
    for (std::int32_t y = 0; y < a.Height; ++y)
        for (std::int32_t x = 0; x < a.Width; ++x)
            if (a.Row(y)[x] != b.Row(y)[x] && d.Count++ == 0) {
                d.FirstX = x;
                d.FirstY = y;
            }
    return d;
}

} // namespace corvane::test
