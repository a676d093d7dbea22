/*
 * Checks the colour key modes of a surface, a sprite draw that depends on them, and the clearing
 * of the back buffer. The surfaces are made in memory, so the tests need no window and no picture
 * file.
 */
#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(SetSurfaceColorKey, ModesOneAndTwoSetTheKeyOthersNothing)
{
    struct Case {
        std::int16_t Mode;
        bool HasKey;
        std::uint16_t Key;
    };
    constexpr Case cases[] = {{1, true, 0}, {2, true, 0xF81F}, {3, false, 0}, {0, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        Surface s = CreateSurface(2, 2);
        SetSurfaceColorKey(s, c.Mode);
        EXPECT_EQ(s.HasKey, c.HasKey);
        EXPECT_EQ(s.Key, c.Key);
    }
}

TEST(SetSurfaceColorKey, ModeThreeLeavesAnExistingKey)
{
    Surface s = CreateSurface(1, 1);
    SetSurfaceColorKey(s, 1);
    // Mode 3 does not clear a key, it only sets none, so the 0 from mode 1 stays.
    SetSurfaceColorKey(s, 3);
    EXPECT_TRUE(s.HasKey);
    EXPECT_EQ(s.Key, 0);
}

TEST(SetSurfaceColorKey, ASurfaceWithoutKeyDrawsItsKeyColourEvenWhenTransparent)
{
    Surface sprite = CreateSurface(1, 1);
    sprite.Pixels[0] = KeyColour;
    SetSurfaceColorKey(sprite, 3);
    DrawState state;
    state.BackBuffer = CreateSurface(2, 2);
    SetClipRect(state, 2, 2);
    // The draw asks for transparency, but without a key on the sprite its pixel is copied like any
    // other.
    BlitSprite(state, sprite, {}, 1, 1, true);
    EXPECT_EQ(state.BackBuffer.Row(1)[1], KeyColour);
}

TEST(ClearBackBuffer, FillsEveryPixelWithZero)
{
    DrawState state;
    state.BackBuffer = CreateSurface(5, 3);
    std::fill(state.BackBuffer.Pixels.begin(), state.BackBuffer.Pixels.end(), 0xABCD);
    ClearBackBuffer(state);
    // All 5 * 3 = 15 pixels must change, since none was 0 after the fill above.
    EXPECT_EQ(std::count(state.BackBuffer.Pixels.begin(), state.BackBuffer.Pixels.end(), 0), 15);
}

} // namespace
} // namespace corvane
