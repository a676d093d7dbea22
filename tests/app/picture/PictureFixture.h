#pragma once
// The game's own pictures at a scale, loaded once per scale for the whole
// program, and frames drawn with them from picture keys as the frame loop
// draws them.

#include "app/PictureKey.h"
#include "app/TableFrame.h"
#include "platform/ChangedRects.h"
#include "platform/DrawState.h"
#include "render/ClockText.h"
#include "render/Graphics.h"

#include <string>

namespace corvane::test {

struct GamePictures {
    Graphics Gfx;
    std::string Failure;
};

// With the keyboard's frame made for k, as the game makes it.
GamePictures& GamePicturesAt(double k);

// A back buffer for the 800x600 table at k.
DrawState TableBuffer(double k);

// The clock's words of the "C" locale.
const ClockFormat& CFormat();

// The whole picture of key, every blit drawn as it comes.
void DrawWhole(const GameData& g, Graphics& gfx, DrawState& draw, const PictureKey& key);

// Pixels that differ between two buffers of one size, and the first of them.
struct Differences {
    std::int64_t Count = 0;
    std::int32_t FirstX = -1;
    std::int32_t FirstY = -1;
};
Differences Compare(const Surface& a, const Surface& b);

} // namespace corvane::test
