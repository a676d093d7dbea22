/*
 * Checks a display that shows nothing on screen but keeps the last frame it was given.
 * PatternFrame builds a back buffer, FlipScreen hands it over, and LastFrame or SaveFrame brings
 * it out again for a pixel-by-pixel comparison. ReadBack closes the loop for saved files by
 * decoding them with SDL_image and converting them to RGB565, the format of the frames.
 */
#include "platform/HeadlessDisplay.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace corvane {
namespace {

// A frame with a distinct value in every pixel, laid out with a wider pitch
// than the picture as a sub-surface would be.
Surface PatternFrame(std::int32_t w, std::int32_t h, std::int32_t pitch)
{
    Surface s;
    s.Width = w;
    s.Height = h;
    s.Pitch = pitch;
    // The buffer holds pitch * h pixels, and the loop below writes the first w of each row. With w
    // 64 and pitch 80, 16 pixels per row stay 0xFFFF, so code that took the width for the pitch
    // would copy these into the picture.
    s.Pixels.assign(static_cast<std::size_t>(pitch) * h, 0xFFFF);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            s.Row(y)[x] = static_cast<std::uint16_t>((x * 2654435761u + y * 40503u) >> 7);
    return s;
}

// Reads an image file back as RGB565.
std::vector<std::uint16_t> ReadBack(const std::string& path, int& w, int& h)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // On failure w and h keep the caller's values, which are 0 in the test, so its size checks
    // fail before any pixels are compared.
    if (loaded == nullptr)
        return {};
    SDL_Surface* rgb565 = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    w = rgb565->w;
    h = rgb565->h;
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // SDL gives the pitch in bytes and may pad its rows, so the row address is worked out on a
        // byte pointer and cast to 16-bit pixels afterwards.
        const auto* row = reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(rgb565->pixels) + y * rgb565->pitch);
        std::copy_n(row, w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    SDL_FreeSurface(rgb565);
    return pixels;
}

TEST(HeadlessDisplay, KeepsTheLastFlippedFrame)
{
    HeadlessDisplay display(DisplayOptions{64, 48, true});
    EXPECT_EQ(display.Width(), 64);
    EXPECT_EQ(display.Height(), 48);
    for (const std::uint16_t p : display.LastFrame().Pixels)
        ASSERT_EQ(p, 0) << "black before the first flip";

    const Surface frame = PatternFrame(64, 48, 80);
    display.FlipScreen(frame);
    EXPECT_EQ(display.FlipCount(), 1);
    for (std::int32_t y = 0; y < 48; ++y)
        for (std::int32_t x = 0; x < 64; ++x)
            ASSERT_EQ(display.LastFrame().Row(y)[x], frame.Row(y)[x]) << x << "," << y;

    // A back buffer of another size is not shown.
    display.FlipScreen(PatternFrame(32, 48, 32));
    EXPECT_EQ(display.LastFrame().Row(0)[1], frame.Row(0)[1]);
}

TEST(HeadlessDisplay, SavesTheFrameAsPngOrBmpWithEveryPixelKept)
{
    HeadlessDisplay display(DisplayOptions{40, 30, true});
    const Surface frame = PatternFrame(40, 30, 40);
    display.FlipScreen(frame);
    const test::ScratchFolder folder;
    for (const char* name : {"frame.png", "frame.PNG", "frame.bmp"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder / name).string();
        const auto error = display.SaveFrame(path);
        ASSERT_FALSE(error) << *error;
        int w = 0;
        int h = 0;
        const auto pixels = ReadBack(path, w, h);
        std::remove(path.c_str());
        ASSERT_EQ(w, 40);
        ASSERT_EQ(h, 30);
        // Whole vectors can be compared because this frame's pitch equals its width, so it has no
        // padding, just like the packed result of ReadBack.
        EXPECT_EQ(pixels, frame.Pixels);
    }
    const auto error = display.SaveFrame((folder / "no-such-folder/frame.png").string());
    EXPECT_TRUE(error);
}

} // namespace
} // namespace corvane
