// The game in the page: the game steps of the desktop's frame loop, driven
// by the page's animation frames, drawn at the scale the canvas's device
// pixels ask for and shown through the web display. The first frames are
// drawn at 1 (stretched by the page) until the masters arrive. The page asks
// for a frame only while one can change the table; otherwise it waits as
// long as this says.

#include "ai/ComputerPlayer.h"
#include "app/GameFrame.h"
#include "app/PictureKey.h"
#include "app/QuietSpell.h"
#include "app/TableFrame.h"
#include "app/TableScale.h"
#include "game/CardModel.h"
#include "game/HandSetUp.h"
#include "game/SeededRandom.h"
#include "platform/ScaledBlit.h"
#include "platform/WebDisplay.h"
#include "platform/WebServices.h"
#include "render/ClockText.h"
#include "resources/PakPictures.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace corvane {
namespace {

// A key or click shorter than a frame still reaches one frame.
class LatchedInput {
public:
    void Key(int code, bool down)
    {
        if (code <= 0 || code >= 256)
            return;
        const auto i = static_cast<std::size_t>(code);
        if (down) {
            in_.KeyState[i] = true;
            seen_[i] = false;
        } else {
            releaseAfterFrame_[i] = !seen_[i];
            in_.KeyState[i] = !seen_[i];
        }
    }
    void Pointer(int32 x, int32 y, bool down)
    {
        in_.MouseX = x;
        in_.MouseY = y;
        if (down) {
            in_.LeftButton = true;
            buttonSeen_ = false;
        } else {
            buttonUpAfterFrame_ = !buttonSeen_;
            in_.LeftButton = !buttonSeen_;
        }
    }
    const FrameInput& ForFrame() const { return in_; }
    void FrameDone()
    {
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            seen_[i] = true;
            if (releaseAfterFrame_[i])
                in_.KeyState[i] = releaseAfterFrame_[i] = false;
        }
        buttonSeen_ = true;
        if (buttonUpAfterFrame_)
            in_.LeftButton = buttonUpAfterFrame_ = false;
    }

private:
    FrameInput in_;
    std::array<bool, 256> seen_{};
    std::array<bool, 256> releaseAfterFrame_{};
    bool buttonSeen_ = true;
    bool buttonUpAfterFrame_ = false;
};

struct WebRun {
    explicit WebRun(const PlayOptions& options) : Game(options) {}
    GameData Game;
    SeededRandom Random{1};
    WebClock Ticks;
    WebSound Sound;
    SystemLocalTime LocalTime;
    TableClock Clock{&LocalTime, ClockFormatFromLocale("")};
    LatchedInput Input;
    PictureKey Shown{};
    PictureKey Next{};
    bool HaveShown = false;
    ChangedDrawing Drawing;
};

class PageDrawing final : public FrameDrawing {
public:
    PageDrawing(WebRun& run, Graphics& gfx, DrawState& draw, WebDisplay& display)
        : run_(run), gfx_(gfx), draw_(draw), display_(display)
    {
    }
    void BeforeDispatch(GameData&) override {}
    void EndOfFrame(GameData& g) override { Present(g); }
    void WhilePaused(GameData& g) override { Present(g); }
    bool Presented() const { return presented_; }

private:
    void Present(const GameData& g)
    {
        const ClockTime time = run_.LocalTime.Now();
        const FrameInput& in = run_.Input.ForFrame();
        TakePictureKey(g, time.Hour, time.Minute, in.MouseX, in.MouseY, run_.Next);
        if (run_.HaveShown && run_.Next == run_.Shown)
            return;
        // Only what differs from the picture shown, or all of it when there
        // is none (the first frame, a new scale).
        const std::span<const PixelRect> rects = DrawChangedPicture(
            g, gfx_, draw_, run_.Clock.Format, run_.HaveShown ? &run_.Shown : nullptr, run_.Next, run_.Drawing);
        display_.FlipScreen(draw_.BackBuffer, rects);
        run_.Shown = run_.Next;
        run_.HaveShown = presented_ = true;
    }

    WebRun& run_;
    Graphics& gfx_;
    DrawState& draw_;
    WebDisplay& display_;
    bool presented_ = false;
};

TableScaling scaling;
Graphics pictures;
DrawState draw;
std::int32_t outputWidth = 800;
std::int32_t outputHeight = 600;
WebDisplay display(800, 600);
std::unique_ptr<WebRun> run;
std::string failure;

std::uint32_t MillisecondsToNextMinute()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(60000 - std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 60000);
}

} // namespace
} // namespace corvane

using namespace corvane;

extern "C" {

// pak: the archive in the page's file system. Returns "" or why not.
EMSCRIPTEN_KEEPALIVE const char* corvane_web_load(const char* pak)
{
    if (auto why = LoadPicturesFromPak(pak, "/tree", scaling.Base())) {
        failure = *why;
        return failure.c_str();
    }
    return "";
}

// pak: the archive of the large pictures, fetched after the first frame.
// Returns "" or why not; the table then stays at 1.
EMSCRIPTEN_KEEPALIVE const char* corvane_web_masters(const char* pak)
{
    MasterPictures masters;
    if (auto why = LoadMastersFromPak(pak, masters)) {
        failure = *why;
        return failure.c_str();
    }
    scaling.Masters() = std::move(masters);
    return "";
}

// The canvas may show width x height device pixels: the pictures are made
// for its scale when it is not the one drawn (on this thread, so the page
// waits meanwhile). Returns whether the table's pixel size changed.
EMSCRIPTEN_KEEPALIVE int corvane_web_output(int width, int height)
{
    outputWidth = width;
    outputHeight = height;
    if (!run)
        return 0;
    const double scale = scaling.ScaleFor(width, height);
    const bool wanted = scale == 1.0 || HasEveryMaster(scaling.Masters());
    if (scaling.Scale() != 0 && (scaling.Scale() == scale || !wanted))
        return 0;
    const double before = scaling.Scale();
    scaling.MakeNow(width, height, pictures, draw);
    if (auto said = scaling.TakeMasterFailure())
        std::fprintf(stderr, "%s\n", said->c_str());
    run->HaveShown = false;
    display.ForgetScreen();
    return scaling.Scale() != before ? 1 : 0;
}

// A new match with the options page's choices.
EMSCRIPTEN_KEEPALIVE void corvane_web_start(int players, int partnerships, int slow, unsigned seed)
{
    PlayOptions options;
    options.PlayerCount = static_cast<int16>(players == 3 ? 3 : 4);
    options.Partnerships = partnerships != 0 && options.PlayerCount == 4;
    options.SlowAnimation = slow != 0;
    run = std::make_unique<WebRun>(options);
    run->Random = SeededRandom(seed);
    GameData& g = run->Game;
    g.Svc = {&run->Random, &run->Ticks, &run->Sound, &ChooseCard};
    ChooseNames(g);
    NewHand(g);
    g.Running = true;
    scaling.SetTable(TableSizeOf(g));
    if (scaling.Scale() == 0)
        scaling.MakeNow(outputWidth, outputHeight, pictures, draw);
    display.ForgetScreen();
}

// One frame. Returns 0 when the next animation frame is wanted, the
// milliseconds the page may wait (unless input comes) when nothing moves,
// or -1 when Escape ended the match.
EMSCRIPTEN_KEEPALIVE int corvane_web_frame()
{
    if (!run)
        return -1;
    PageDrawing drawing(*run, pictures, draw, display);
    const FrameInput in = run->Input.ForFrame();
    const FrameResult result = RunGameFrame(run->Game, in, &drawing);
    run->Input.FrameDone();
    if (result == FrameResult::EndProgram) {
        run.reset();
        return -1;
    }
    if (drawing.Presented())
        return 0;
    const QuietSpell spell = QuietUntil(run->Game, in);
    if (!spell.Quiet)
        return 0;
    const std::uint32_t toMinute = MillisecondsToNextMinute();
    return static_cast<int>(std::max<std::uint32_t>(
        1, std::min(toMinute, QuietMilliseconds(spell, run->Game.Svc.Clock->Now(), toMinute))));
}

// code: the game's scan code of the key.
EMSCRIPTEN_KEEPALIVE void corvane_web_key(int code, int down)
{
    if (run)
        run->Input.Key(code, down != 0);
}

// x, y in table pixels.
EMSCRIPTEN_KEEPALIVE void corvane_web_pointer(int x, int y, int down)
{
    if (run)
        run->Input.Pointer(x, y, down != 0);
}

// For the page's tests: the state's number, the hands played and the cards
// left in the human's hand.
EMSCRIPTEN_KEEPALIVE int corvane_web_status(int what)
{
    if (!run)
        return -1;
    const GameData& g = run->Game;
    switch (what) {
    case 0: return static_cast<int>(g.GameState);
    case 1: return g.HandsPlayed;
    default: {
        int present = 0;
        for (int i = 0; i < HandSlotsUsed; ++i)
            present += g.Seat[0].Hand[static_cast<std::size_t>(i)].Present ? 1 : 0;
        return present;
    }
    }
}

} // extern "C"
