#include "XRequests.h"
#include "XvfbFixture.h"

#include "platform/SdlDisplay.h"
#include "platform/SurfacePresenter.h"
#include "tests/support/ScratchFolder.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

namespace corvane::xvfbtest {
namespace {

using Clock = std::chrono::steady_clock;

Surface Frame(std::uint16_t left, std::uint16_t right)
{
    Surface s;
    s.Width = 800;
    s.Height = 600;
    s.Pitch = 800;
    s.Pixels.resize(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            s.Row(y)[x] = x < 400 ? left : right;
    return s;
}

// Intervals between consecutive moments, in seconds.
struct Pace {
    double Mean = 0;
    double Median = 0;
    double Shortest = 0;
};

Pace PaceOf(const std::vector<Clock::time_point>& moments)
{
    std::vector<double> gaps;
    for (std::size_t i = 1; i < moments.size(); ++i)
        gaps.push_back(Seconds(moments[i] - moments[i - 1]));
    std::sort(gaps.begin(), gaps.end());
    Pace pace;
    pace.Mean = Seconds(moments.back() - moments.front()) / static_cast<double>(gaps.size());
    pace.Median = gaps[gaps.size() / 2];
    pace.Shortest = gaps.front();
    return pace;
}

// A frame now and then may follow a late one closely, as it would on a
// display that waits for vblank, so the checks are on the median and mean.
void ExpectPaced(const Pace& pace, Clock::duration period)
{
    EXPECT_GE(pace.Median, 0.010);
    EXPECT_GE(pace.Mean, 0.9 * Seconds(period));
}

class SdlDisplayTest : public XvfbTest {
protected:
    static void CheckFullScreen();
};

TEST_F(SdlDisplayTest, AWindowedDisplayIsAnOpenWindowOfItsOwnClassUntilClosed)
{
    SdlDisplay display;
    const auto failure = display.Open(DisplayOptions{800, 600, false});
    ASSERT_FALSE(failure) << failure->Text;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(display.Window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(SDL_GetWindowFlags(display.Window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    EXPECT_TRUE(display.DisplayReady());
    EXPECT_FALSE(display.QuitRequested());

    const std::string ids = OurWindows();
    ASSERT_FALSE(ids.empty()) << "no window with class corvane";
    const std::string id = ids.substr(0, ids.find('\n'));
    EXPECT_EQ(RunCommand({"xdotool", "getwindowname", id}).Output, "Corvane\n");

    display.FlipScreen(Frame(0xF800, 0x001F));
    display.ShowMouseCursor(false);
    EXPECT_FALSE(display.SystemCursorShown());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    display.Close();
    EXPECT_EQ(display.Window(), nullptr);
    EXPECT_FALSE(display.DisplayReady());
    EXPECT_EQ(OurWindows(), "");
    display.Close(); // twice: nothing more to do
}

TEST_F(SdlDisplayTest, FullScreenCoversTheDesktopWithTheFrameLetterboxedAndNoModeChange)
{
    for (const char* path : {"software", "gpu"}) {
        SCOPED_TRACE(path);
        ForcedDisplayPath forced(path);
        CheckFullScreen();
        SDL_Quit();
    }
}

void SdlDisplayTest::CheckFullScreen()
{
    SdlDisplay display;
    const auto failure = display.Open(DisplayOptions{800, 600, true});
    ASSERT_FALSE(failure) << failure->Text;
    EXPECT_TRUE(display.FullScreen());
    ASSERT_TRUE(PumpUntil(display, [&] {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(display.Window(), &w, &h);
        return w == ScreenWidth && h == ScreenHeight;
    })) << "the window does not cover the screen";
    // The X window itself covers the screen, also without a window manager.
    const std::string ids = OurWindows();
    ASSERT_FALSE(ids.empty());
    const std::string geometry = RunCommand({"xdotool", "getwindowgeometry", ids.substr(0, ids.find('\n'))}).Output;
    EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 1280x720"), std::string::npos) << geometry;

    SDL_DisplayMode current{};
    SDL_DisplayMode desktop{};
    SDL_GetCurrentDisplayMode(0, &current);
    SDL_GetDesktopDisplayMode(0, &desktop);
    EXPECT_EQ(current.w, desktop.w);
    EXPECT_EQ(current.h, desktop.h);

    // The pointer mapping agrees with the renderer's own.
    const Letterbox box = display.PointerMapping();
    for (const auto& [x, y] : {std::pair{0, 0}, {159, 100}, {160, 0}, {161, 1}, {640, 360}, {1000, 500}, {1119, 719},
                               {1120, 300}, {1279, 719}}) {
        if (display.Renderer() == nullptr)
            break;
        float lx = 0;
        float ly = 0;
        SDL_RenderWindowToLogical(display.Renderer(), x, y, &lx, &ly);
        const BufferPoint p = WindowToBuffer(box, x, y);
        // The renderer works in floats: allow for its rounding on a pixel edge.
        EXPECT_EQ(p.X, static_cast<int>(std::floor(lx + 0.001f))) << x << "," << y;
        EXPECT_EQ(p.Y, static_cast<int>(std::floor(ly + 0.001f))) << x << "," << y;
    }
    if (display.Path() == DisplayPath::Software) {
        // The window surface shows the picture where the pointer mapping has it.
        ASSERT_NE(display.SurfacePath(), nullptr);
        EXPECT_EQ(display.SurfacePath()->Picture().Picture(), (PixelRect{160, 0, 960, 720}));
    }

    // What reaches the screen: black bars, the red left half, the blue right.
    const Surface frame = Frame(0xF800, 0x001F);
    display.FlipScreen(frame);
    display.FlipScreen(frame);
    const test::ScratchFolder scratch;
    const std::string shot = (scratch / "fullscreen.bmp").string();
    ASSERT_EQ(RunCommand({"import", "-window", "root", shot}).Status, 0);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgb->w, ScreenWidth);
    auto pixel = [&](int x, int y) {
        return static_cast<const Uint32*>(rgb->pixels)[static_cast<std::size_t>(y) * (rgb->pitch / 4) + x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(80, 360), 0x000000u) << "left bar";
    EXPECT_EQ(pixel(1200, 360), 0x000000u) << "right bar";
    EXPECT_EQ(pixel(400, 360), 0xFF0000u) << "left half";
    EXPECT_EQ(pixel(900, 100), 0x0000FFu) << "right half";
    EXPECT_EQ(pixel(162, 1), 0xFF0000u) << "top-left corner of the picture";
    EXPECT_EQ(pixel(1117, 718), 0x0000FFu) << "bottom-right corner of the picture";
    SDL_FreeSurface(rgb);
}

// The X window's geometry as xdotool prints it.
std::string OurGeometry()
{
    const std::string ids = RunCommand({"xdotool", "search", "--classname", "corvane"}).Output;
    return RunCommand({"xdotool", "getwindowgeometry", ids.substr(0, ids.find('\n'))}).Output;
}

// Xvfb has no window manager: the window covers the desktop by itself, and
// the full-screen switch makes it a window of the game's size and back.
TEST_F(SdlDisplayTest, WithoutAWindowManagerTheSwitchGoesBetweenTheDesktopAndAWindow)
{
    SdlDisplay display;
    const auto failure = display.Open(DisplayOptions{800, 600, true});
    ASSERT_FALSE(failure) << failure->Text;
    const auto windowIs = [&](int w, int h, const char* position) {
        return PumpUntil(display, [&] {
            const std::string geometry = OurGeometry();
            return geometry.find("Position: " + std::string(position)) != std::string::npos &&
                   geometry.find("Geometry: " + std::to_string(w) + "x" + std::to_string(h)) != std::string::npos;
        });
    };
    ASSERT_TRUE(display.FullScreen());
    EXPECT_TRUE(windowIs(ScreenWidth, ScreenHeight, "0,0")) << OurGeometry();

    display.SwitchFullScreen();
    EXPECT_FALSE(display.FullScreen());
    EXPECT_TRUE(windowIs(800, 600, "240,60")) << OurGeometry();
    EXPECT_EQ(SDL_GetWindowFlags(display.Window()) & SDL_WINDOW_BORDERLESS, 0u);

    display.SwitchFullScreen();
    EXPECT_TRUE(display.FullScreen());
    EXPECT_TRUE(windowIs(ScreenWidth, ScreenHeight, "0,0")) << OurGeometry();
    std::int32_t w = 0;
    std::int32_t h = 0;
    display.OutputSize(w, h);
    EXPECT_EQ(w, ScreenWidth);
    EXPECT_EQ(h, ScreenHeight);
}

// When the present does not wait for the display, the flip does.
TEST_F(SdlDisplayTest, FramesStayARefreshApartWhenVsyncIsNotHonoured)
{
    struct Case {
        const char* Name;
        const char* Driver; // nullptr: SDL's choice
        const char* Vsync;  // nullptr: vsync asked for
    };
    const Case cases[] = {
        {"default renderer", nullptr, nullptr},
        {"default renderer, vsync off", nullptr, "0"},
        {"software renderer, vsync off", "software", "0"},
        {"window surface", "none", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool surface = std::string_view(c.Driver != nullptr ? c.Driver : "") == "none";
        ForcedDisplayPath forced(surface ? "software" : "gpu");
        if (c.Driver != nullptr && !surface)
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.Driver);
        if (c.Vsync != nullptr)
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, c.Vsync);
        SdlDisplay display;
        const auto failure = display.Open(DisplayOptions{800, 600, false});
        ASSERT_FALSE(failure) << failure->Text;
        SDL_RendererInfo info{};
        info.name = "none";
        if (display.Renderer() != nullptr)
            SDL_GetRendererInfo(display.Renderer(), &info);

        // Two frames in turn, so that every flip presents.
        const Surface frames[2] = {Frame(0x07E0, 0xFFFF), Frame(0xFFFF, 0x07E0)};
        const Surface& frame = frames[0];
        constexpr int Frames = 30;
        std::vector<Clock::time_point> flips;
        display.FlipScreen(frame);
        const double cpu0 = ProcessCpuSeconds();
        flips.push_back(Clock::now());
        for (int i = 0; i < Frames; ++i) {
            display.FlipScreen(frames[(i + 1) % 2]);
            display.PumpEvents();
            flips.push_back(Clock::now());
        }
        const double cpu = ProcessCpuSeconds() - cpu0;
        const Pace pace = PaceOf(flips);
        std::printf("[ pacing ] %s (%s): %.2f ms a frame on average, %.2f ms median, %.2f ms shortest, %.0f %% of a "
                    "core\n",
                    c.Name, info.name, 1000.0 * pace.Mean, 1000.0 * pace.Median, 1000.0 * pace.Shortest,
                    100.0 * cpu / Seconds(flips.back() - flips.front()));
        ExpectPaced(pace, display.RefreshPeriod());
        display.Close();
        SDL_Quit(); // also forgets the hints
    }
}

TEST_F(SdlDisplayTest, ASkippedFrameSleepsUntilTheNextTick)
{
    SdlDisplay display;
    ASSERT_FALSE(display.Open(DisplayOptions{800, 600, false}));
    display.FlipScreen(Frame(0, 0));
    constexpr int Ticks = 30;
    std::vector<Clock::time_point> ticks;
    const double cpu0 = ProcessCpuSeconds();
    ticks.push_back(Clock::now());
    for (int i = 0; i < Ticks; ++i) {
        display.PumpEvents();
        display.WaitNextTick();
        ticks.push_back(Clock::now());
    }
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double wall = Seconds(ticks.back() - ticks.front());
    const Pace pace = PaceOf(ticks);
    std::printf("[ pacing ] skipped frames: %.2f ms a tick on average, %.2f ms median, %.2f ms shortest, %.1f %% of a "
                "core\n",
                1000.0 * pace.Mean, 1000.0 * pace.Median, 1000.0 * pace.Shortest, 100.0 * cpu / wall);
    ExpectPaced(pace, display.RefreshPeriod());
    EXPECT_LT(cpu, 0.25 * wall) << "the wait spins";
}

TEST_F(SdlDisplayTest, AHiddenWindowIsNotReadyAndTheWaitSleepsUntilItIsBack)
{
    SdlDisplay display;
    ASSERT_FALSE(display.Open(DisplayOptions{800, 600, false}));
    const std::string ids = OurWindows();
    ASSERT_FALSE(ids.empty());
    const std::string id = ids.substr(0, ids.find('\n'));

    ASSERT_EQ(RunCommand({"xdotool", "windowunmap", id}).Status, 0);
    ASSERT_TRUE(PumpUntil(display, [&] { return !display.DisplayReady(); })) << "still ready while unmapped";

    const pid_t mapper = Spawn({"xdotool", "sleep", "0.3", "windowmap", id});
    ASSERT_GT(mapper, 0);
    const double cpu0 = ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    display.WaitUntilReady();
    const double wall = Seconds(Clock::now() - start);
    const double cpu = ProcessCpuSeconds() - cpu0;
    EXPECT_EQ(Wait(mapper), 0);
    EXPECT_TRUE(display.DisplayReady());
    EXPECT_GE(wall, 0.2) << "returned before the window came back";
    EXPECT_LT(cpu, 0.25 * wall) << "the wait spins";
}

// An event that arrives while SDL waits makes SDL send its window a wake-up
// message over a second connection. When the window is closed before the
// server has read that message, the message fails, and Xlib's default answer
// ends the program as the display closes. Holding the server on SDL's own
// connection from before the wait until the close makes that order certain.
TEST_F(SdlDisplayTest, AWakeUpMessageThatFindsTheWindowClosedDoesNotEndTheProgram)
{
    SdlDisplay display;
    ASSERT_FALSE(display.Open(DisplayOptions{800, 600, false}));
    ASSERT_TRUE(GrabServerOnConnectionOf(display.Window()));

    std::atomic<bool> waited = false;
    std::thread pusher([&] {
        while (!waited) {
            SDL_Event e{};
            e.type = SDL_USEREVENT;
            SDL_PushEvent(&e);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    display.WaitForInput(300); // the grab holds the wake-up back: this times out
    waited = true;
    pusher.join();
    display.Close(); // the window goes, then SDL's connections: the grab ends
    EXPECT_EQ(display.Window(), nullptr);
}

// Every other X error, and the same one once the display is closed, still
// reaches the handler that was there before.
TEST_F(SdlDisplayTest, OnlyAMessageToAMissingWindowIsPassedOverAndOnlyWhileVideoRuns)
{
    const XErrorCount errors;
    SdlDisplay display;
    ASSERT_FALSE(display.Open(DisplayOptions{800, 600, false}));
    RequestOnMissingWindow(MissingWindowRequest::Message);
    EXPECT_EQ(errors.Seen(), 0);
    RequestOnMissingWindow(MissingWindowRequest::Map);
    EXPECT_EQ(errors.Seen(), 1);
    display.Close();
    RequestOnMissingWindow(MissingWindowRequest::Message);
    EXPECT_EQ(errors.Seen(), 2);
}

TEST_F(SdlDisplayTest, ClosingTheWindowIsAQuitRequestAlsoWhileWaiting)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (SDL_Event* event : {&close, &quit}) {
        SdlDisplay display;
        ASSERT_FALSE(display.Open(DisplayOptions{800, 600, false}));
        close.window.windowID = SDL_GetWindowID(display.Window());
        SDL_PushEvent(event);
        display.PumpEvents();
        EXPECT_TRUE(display.QuitRequested()) << "event " << event->type;
        display.Close();
    }

    // Hidden, waiting for the window to come back, then closed from the
    // session: the wait ends.
    SdlDisplay display;
    ASSERT_FALSE(display.Open(DisplayOptions{800, 600, false}));
    SDL_HideWindow(display.Window());
    ASSERT_TRUE(PumpUntil(display, [&] { return !display.DisplayReady(); }));
    std::thread session([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e); // safe from any thread
    });
    display.WaitUntilReady();
    session.join();
    EXPECT_TRUE(display.QuitRequested());
    EXPECT_FALSE(display.DisplayReady());
}

} // namespace
} // namespace corvane::xvfbtest
