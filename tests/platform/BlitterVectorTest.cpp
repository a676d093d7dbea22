/*
 * Holds the vector loops for keyed copying to the result of the plain loop, which serves as the
 * reference. One test sends random sprites, rectangles and positions through ClipSprite and
 * BltFast and compares whole surfaces. The other calls the row copiers directly over a range of
 * lengths and offsets. Loops that are not available on the machine are skipped, so a pass there
 * says nothing about them.
 */
#include "platform/Blitter.h"
#include "platform/KeyedRows.h"
#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace corvane {
namespace {

// A sprite of random size, about a third of it key colour, with runs of key
// so that whole vectors are transparent, mixed or opaque.
Surface RandomSprite(std::mt19937& rng)
{
    // Widths from 1 to 70 give rows shorter than one vector as well as rows of several vectors
    // with a tail.
    std::uniform_int_distribution<std::int32_t> size(1, 70);
    Surface s = CreateSurface(size(rng), size(rng));
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<int> colour(0, 0xFFFF);
    bool inKeyRun = false;
    for (auto& p : s.Pixels) {
        // Each pixel has a one in six chance of switching between key and colour, so a run lasts
        // six pixels on average.
        if (pick(rng) == 0)
            inKeyRun = !inKeyRun;
        p = inKeyRun ? KeyColour : static_cast<std::uint16_t>(colour(rng));
    }
    SetSurfaceColorKey(s, 2);
    return s;
}

constexpr KeyedLoop VectorLoops[] = {KeyedLoop::Best, KeyedLoop::Avx2, KeyedLoop::Sse2};

TEST(KeyedBlit, VectorLoopsMatchThePlainLoopEverywhere)
{
    // The fixed seed lets a failing round number be reached again with the same standard library.
    std::mt19937 rng(20240611);
    Surface background = CreateSurface(160, 120);
    std::uniform_int_distribution<int> colour(0, 0xFFFF);
    for (auto& p : background.Pixels)
        p = static_cast<std::uint16_t>(colour(rng));
    // The clip lies inside the 160 x 120 background on all sides, so a write past it changes
    // pixels that are compared.
    const BlitRect clip{7, 5, 150, 117};

    for (int round = 0; round < 3000; ++round) {
        const Surface sprite = RandomSprite(rng);
        std::uniform_int_distribution<std::int32_t> corner(-10, 5);
        BlitRect rect{};
        // In every fourth round the rectangle stays all zero, which means the whole surface.
        if (round % 4 != 0) { // a quarter whole-surface blits
            std::uniform_int_distribution<std::int32_t> l(0, sprite.Width - 1), t(0, sprite.Height - 1);
            rect.Left = l(rng);
            rect.Top = t(rng);
            rect.Right = std::uniform_int_distribution<std::int32_t>(rect.Left + 1, sprite.Width)(rng);
            rect.Bottom = std::uniform_int_distribution<std::int32_t>(rect.Top + 1, sprite.Height)(rng);
        }
        std::uniform_int_distribution<std::int32_t> px(-80, 170), py(-80, 130);
        // Clipped once and shared by all loops, so a difference can only come from the copying.
        const ClippedBlit c = ClipSprite(rect, px(rng), py(rng), clip);

        Surface plain = background;
        const bool drawnPlain = BltFast(plain, c.X, c.Y, sprite, c.Rect, true, KeyedLoop::Plain);
        for (const KeyedLoop loop : VectorLoops) {
            if (!KeyedLoopAvailable(loop))
                continue;
            Surface vector = background;
            ASSERT_EQ(BltFast(vector, c.X, c.Y, sprite, c.Rect, true, loop), drawnPlain);
            ASSERT_EQ(vector.Pixels, plain.Pixels) << "round " << round << " loop " << static_cast<int>(loop);
        }
    }
}

TEST(KeyedBlit, RowLoopsAgreeOnEveryLengthAndAlignment)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> colour(0, 3); // mostly key and one of three colours
    std::array<std::uint16_t, 80> source{};
    for (auto& p : source)
        p = colour(rng) == 0 ? KeyColour : static_cast<std::uint16_t>(colour(rng) * 0x1111);
    // Target and source offsets move in opposite directions, giving many pairings of alignment.
    // Both stay within 80 pixels: the target ends at 72 at most, and the source at 8 - offset +
    // count, at most 80 when offset is 0.
    for (std::int32_t offset = 0; offset < 8; ++offset)
        for (std::int32_t count = 0; count + offset <= 72; ++count) {
            std::array<std::uint16_t, 80> plain{};
            plain.fill(0x5555);
            CopyRowKeyedPlain(plain.data() + offset, source.data() + 8 - offset, count, KeyColour);
            for (const KeyedLoop loop : VectorLoops) {
                if (!KeyedLoopAvailable(loop))
                    continue;
                std::array<std::uint16_t, 80> vector{};
                vector.fill(0x5555);
                KeyedRowCopier(loop)(vector.data() + offset, source.data() + 8 - offset, count, KeyColour);
                // All 80 pixels are compared, so a write before or after the row shows up as a
                // lost 0x5555.
                ASSERT_EQ(vector, plain) << offset << " " << count << " loop " << static_cast<int>(loop);
            }
        }
}

} // namespace
} // namespace corvane
