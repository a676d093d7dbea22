/*
 * Presents made-up frames through SdlDisplay and compares screenshots of the X root window pixel
 * by pixel. HandFrames gives both the picture of a frame and the rectangles that differ from the
 * frame before, so partial presents add up only when the frames are sent in order. A screen built
 * that way must equal one made by a whole present of the same frame, also after the window has
 * shrunk. The remaining tests unmap and map the window without a new flip, and read the log for
 * the path that Open chose.
 */
#include "XvfbFixture.h"

#include "platform/DisplayPath.h"
#include "platform/SdlDisplay.h"
#include "tests/support/ScratchFolder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace corvane::xvfbtest {
namespace {

using DisplayPresentTest = XvfbTest;

// A dealt hand in miniature: cards fly from the deck to their places two at
// a time over a shaded cloth, the clock's digits change now and then and the
// pointer wanders, so frames change in small, scattered, moving parts. Each
// frame tells the rectangles it changed, as the game's frames do.
class HandFrames {
public:
    static constexpr int Frames = 60;

    // Repaints everything from the frame number alone, the cloth first and then the boxes in list
    // order, so later boxes cover earlier ones. The reference is to the one buffer of this object,
    // which the next call overwrites.
    const Surface& At(int frame)
    {
        // Blue is x / 26, at most 799 / 26 = 30, and stays within its five bits. y / 4 runs up to
        // 149, more than six bits of green hold, and carries into red: 149 becomes red 2, green
        // 21.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                buffer_.Row(y)[x] = static_cast<std::uint16_t>(((y / 4) << 5) | (x / 26));
        for (const Box& b : BoxesOf(frame))
            Fill(b);
        return buffer_;
    }

    // The old and the new place of everything that moved or changed since the
    // frame before; the first frame is whole.
    std::vector<PixelRect> Changed(int frame) const
    {
        if (frame == 0)
            return {PixelRect{0, 0, 800, 600}};
        const std::vector<Box> was = BoxesOf(frame - 1);
        const std::vector<Box> now = BoxesOf(frame);
        std::vector<PixelRect> out;
        // Boxes are matched by value, so a card that has landed stands in both lists and adds
        // nothing. A box found in one list only is reported, from the old list because it uncovers
        // what lay beneath, from the new one because it covers a new place.
        const auto add = [&out](const std::vector<Box>& from, const std::vector<Box>& other) {
            for (const Box& b : from)
                if (std::find(other.begin(), other.end(), b) == other.end())
                    out.push_back(Clipped(b));
        };
        add(was, now);
        add(now, was);
        return out;
    }

private:
    struct Box {
        int X, Y, W, H;
        std::uint16_t Colour;
        // Colour and size count as well as place, so the clock's box is reported when it changes
        // without moving.
        bool operator==(const Box&) const = default;
    };

    // Nothing is kept between calls: Changed can ask for the frame before at any time, whatever At
    // painted last. The order of the list is the order of painting.
    static std::vector<Box> BoxesOf(int frame)
    {
        std::vector<Box> boxes;
        for (int card = 0; card < 40; ++card) {
            // Whole-number division gives the starts 0, 1, 3, 4, 6 and so on. They never fall, so
            // the break may end the loop at the first card not yet dealt. Card 39 starts at frame
            // 58, so the last frame, 59, still has cards in flight.
            const int start = card * 3 / 2;
            if (start > frame)
                break;
            // Step 0 lies on the deck at 360, 240 and step 6 divides evenly, which lands the card
            // exactly on tx, ty. Card 0 flies to 60, 20 and at step 3 is at 360 - 150 = 210, 240 -
            // 110 = 130.
            const int step = std::min(frame - start, 6);
            const int tx = 60 + (card % 10) * 66;
            const int ty = 20 + (card / 10) * 140;
            // Each card has its own colour, the highest being 32768 + 39 * 811 = 64397, which
            // still fits 16 bits.
            boxes.push_back({360 + (tx - 360) * step / 6, 240 + (ty - 240) * step / 6, 102, 153,
                             static_cast<std::uint16_t>(0x8000 + card * 811)});
        }
        // Width and colour change every 20 frames: 60, 67, then 74 pixels wide.
        boxes.push_back({700, 572, 60 + 7 * ((frame / 20) % 3), 20, static_cast<std::uint16_t>(0xFFE0 - frame / 20)});
        // Comes last so that it lies on top, and moves with every frame, so no frame is without a
        // change.
        boxes.push_back({(frame * 37) % 790, (frame * 23) % 590, 32, 32, 0xFFFF});
        return boxes;
    }

    // Cuts a box to the same bounds as Fill, so the rectangle told is the area painted. The
    // pointer's box is the one that needs it: at frame 21 it starts at x 777 and keeps 800 - 777 =
    // 23 of its 32 columns.
    static PixelRect Clipped(const Box& b)
    {
        const int x0 = std::max(b.X, 0);
        const int y0 = std::max(b.Y, 0);
        return {x0, y0, std::min(b.X + b.W, 800) - x0, std::min(b.Y + b.H, 600) - y0};
    }

    void Fill(const Box& b)
    {
        for (int y = std::max(b.Y, 0); y < std::min(b.Y + b.H, 600); ++y)
            for (int x = std::max(b.X, 0); x < std::min(b.X + b.W, 800); ++x)
                buffer_.Row(y)[x] = b.Colour;
    }

    Surface buffer_{800, 600, 800, std::vector<std::uint16_t>(800 * 600)};
};

// The whole screen as 0xRRGGBB values.
std::vector<Uint32> ScreenPixels(const std::string& name)
{
    const test::ScratchFolder folder;
    const std::string shot = (folder / (name + ".bmp")).string();
    // Failure is reported as an empty vector. Callers must check the size before comparing, or two
    // failed shots would pass as equal screens.
    if (RunCommand({"import", "-window", "root", shot}).Status != 0)
        return {};
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    std::remove(shot.c_str());
    if (loaded == nullptr)
        return {};
    // One known 32-bit layout, whatever the file was stored in, lets the loop below read each
    // pixel as a single value.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint32> pixels;
    // The pitch is in bytes and may exceed the row's width, hence pitch / 4 to step a row of
    // Uint32. The mask drops the top byte, which carries no colour.
    for (int y = 0; y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x)
            pixels.push_back(static_cast<const Uint32*>(rgb->pixels)[y * (rgb->pitch / 4) + x] & 0xFFFFFF);
    SDL_FreeSurface(rgb);
    return pixels;
}

struct PresentCase {
    const char* Path;
    bool FullScreen;
};

TEST_F(DisplayPresentTest, AHandOfPartialPresentsLeavesTheScreenOfAFullPresentOfTheLastFrame)
{
    for (const PresentCase c : {PresentCase{"software", true}, PresentCase{"software", false},
                                PresentCase{"gpu", true}, PresentCase{"gpu", false}}) {
        SCOPED_TRACE(std::string(c.Path) + (c.FullScreen ? ", full screen" : ", window"));
        ForcedDisplayPath forced(c.Path);
        HandFrames hand;
        std::vector<Uint32> partial;
        {
            SdlDisplay display;
            ASSERT_FALSE(display.Open(DisplayOptions{800, 600, c.FullScreen}));
            // Without this a fall back to the other path would let the comparison pass while the
            // path named was never tried.
            ASSERT_EQ(display.Path(), std::string_view(c.Path) == "gpu" ? DisplayPath::Gpu : DisplayPath::Software);
            // No frame may be skipped: each list of rectangles bridges only the step from the
            // frame before, and a gap would leave old pixels on the screen.
            for (int frame = 0; frame < HandFrames::Frames; ++frame) {
                display.FlipScreen(hand.At(frame), hand.Changed(frame));
                display.PumpEvents();
            }
            // Taken inside the block, while the window still exists. The display is then destroyed
            // before SDL_Quit ends the library under it.
            partial = ScreenPixels("partial");
        }
        SDL_Quit();
        std::vector<Uint32> whole;
        {
            SdlDisplay display;
            ASSERT_FALSE(display.Open(DisplayOptions{800, 600, c.FullScreen}));
            display.FlipScreen(hand.At(HandFrames::Frames - 1));
            display.PumpEvents();
            whole = ScreenPixels("whole");
        }
        SDL_Quit();
        // The shot is of the root window, so its size is the screen's in window mode too.
        ASSERT_EQ(partial.size(), static_cast<std::size_t>(ScreenWidth * ScreenHeight));
        ASSERT_EQ(whole.size(), partial.size());
        std::size_t differ = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // The count is 0 only at the first mismatch, so first keeps that index. The message
            // turns it into a place by remainder and quotient of ScreenWidth.
            if (whole[i] != partial[i] && differ++ == 0)
                first = i;
        }
        EXPECT_EQ(differ, 0u) << "first at " << first % ScreenWidth << "," << first / ScreenWidth;
    }
}

// A size event makes SDL drop the window surface: the display says the
// picture is lost until a flip has sent the whole buffer again, whatever
// rectangles that flip was told of, and the screen then equals a whole
// present in a window of that size.
TEST_F(DisplayPresentTest, AResizedWindowGetsTheWholePictureBackWithTheNextFlip)
{
    ForcedDisplayPath forced("software");
    HandFrames hand;
    // Both the number of frames sent before the window shrinks and the frame sent after it, on
    // which both runs end.
    constexpr int Resized = 20;
    // Until SDL has dropped the window surface for the new size.
    const auto shrink = [](SdlDisplay& display) {
        SDL_SetWindowSize(display.Window(), 700, 500);
        return PumpUntil(display, [&] { return display.PictureLost(); });
    };
    // The screen once no further size event comes.
    const auto settled = [](SdlDisplay& display, const std::string& name) {
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            display.PumpEvents();
        }
        EXPECT_FALSE(display.PictureLost());
        return ScreenPixels(name);
    };
    std::vector<Uint32> partial;
    {
        SdlDisplay display;
        ASSERT_FALSE(display.Open(DisplayOptions{800, 600, false}));
        for (int frame = 0; frame < Resized; ++frame) {
            display.FlipScreen(hand.At(frame), hand.Changed(frame));
            display.PumpEvents();
        }
        EXPECT_FALSE(display.PictureLost());
        ASSERT_TRUE(shrink(display));
        // These rectangles cover just what changed since frame 19. The screen can match the second
        // run only if the flip sends the rest of the buffer too.
        display.FlipScreen(hand.At(Resized), hand.Changed(Resized));
        EXPECT_FALSE(display.PictureLost());
        partial = settled(display, "resized-partial");
    }
    SDL_Quit();
    std::vector<Uint32> whole;
    {
        SdlDisplay display;
        ASSERT_FALSE(display.Open(DisplayOptions{800, 600, false}));
        display.FlipScreen(hand.At(0));
        ASSERT_TRUE(shrink(display));
        display.FlipScreen(hand.At(Resized));
        whole = settled(display, "resized-whole");
    }
    SDL_Quit();
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(partial.size(), whole.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
        differ += whole[i] != partial[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u);
}

// Without a compositor the X server forgets an unmapped window's pixels; the
// window surface still holds them and shows them again on its own.
TEST_F(DisplayPresentTest, TheWindowSurfaceRepaintsAWindowThatComesBack)
{
    ForcedDisplayPath forced("software");
    HandFrames hand;
    SdlDisplay display;
    ASSERT_FALSE(display.Open(DisplayOptions{800, 600, true}));
    for (int frame = 0; frame < 3; ++frame)
        display.FlipScreen(hand.At(frame), hand.Changed(frame));
    display.PumpEvents();
    const std::vector<Uint32> before = ScreenPixels("before");
    const std::string ids = OurWindows();
    ASSERT_FALSE(ids.empty());
    // One id stands on each line and the first is taken. With a single line and no line break,
    // find gives npos and substr keeps the whole string.
    const std::string id = ids.substr(0, ids.find('\n'));
    // No flip follows from here on, so the second shot cannot get its picture from a new frame.
    // Each xdotool call is followed by pumping until the display itself has noticed the change.
    ASSERT_EQ(RunCommand({"xdotool", "windowunmap", "--sync", id}).Status, 0);
    ASSERT_TRUE(PumpUntil(display, [&] { return !display.DisplayReady(); }));
    ASSERT_EQ(RunCommand({"xdotool", "windowmap", "--sync", id}).Status, 0);
    ASSERT_TRUE(PumpUntil(display, [&] { return display.DisplayReady(); }));
    // The exposure follows the map.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        display.PumpEvents();
    }
    const std::vector<Uint32> after = ScreenPixels("after");
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(after.size(), before.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        differ += after[i] != before[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "the window came back without its picture";
}

TEST_F(DisplayPresentTest, TheDisplayPathFollowsTheVariableAndIsLoggedOnce)
{
    // Logged is looked for as part of the output, so the unforced entries stop after the comma,
    // before a reason this test leaves open. "fast" is no known name and must act like an unset
    // variable.
    struct Case {
        const char* Forced; // nullptr: unset
        DisplayPath Expected;
        const char* Logged;
    };
    // Xvfb's OpenGL is Mesa's software rasteriser, so the machine's own
    // choice is the window surface.
    for (const Case& c : {Case{nullptr, DisplayPath::Software, "display path: software (window surface), "},
                          Case{"software", DisplayPath::Software, "display path: software (window surface), forced"},
                          Case{"gpu", DisplayPath::Gpu, "display path: gpu (renderer), forced"},
                          Case{"fast", DisplayPath::Software, "display path: software (window surface), "}}) {
        SCOPED_TRACE(c.Forced != nullptr ? c.Forced : "unset");
        if (c.Forced != nullptr)
            setenv(DisplayPathVariable, c.Forced, 1);
        ::testing::internal::CaptureStderr();
        {
            // The capture spans the display's whole life, so a second line written while flipping
            // or closing would be caught as well.
            SdlDisplay display;
            const auto failure = display.Open(DisplayOptions{800, 600, false}, RunLog(true));
            ASSERT_FALSE(failure) << failure->Text;
            EXPECT_EQ(display.Path(), c.Expected);
            EXPECT_EQ(display.Renderer() != nullptr, c.Expected == DisplayPath::Gpu);
            display.FlipScreen(HandFrames().At(0));
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        unsetenv(DisplayPathVariable);
        SDL_Quit();
        const std::size_t at = err.find(c.Logged);
        EXPECT_NE(at, std::string::npos) << err;
        // The search goes on one character past the match, so it finds only a further line. If the
        // first search failed, npos + 1 wraps to 0 and the whole text is searched.
        EXPECT_EQ(err.find("display path", at + 1), std::string::npos) << "logged twice: " << err;
    }
}

} // namespace
} // namespace corvane::xvfbtest
