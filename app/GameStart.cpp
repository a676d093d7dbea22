#include "app/GameStart.h"

#include "ai/ComputerPlayer.h"
#include "app/GameFrame.h"
#include "app/QuietSpell.h"
#include "app/TableFrame.h"
#include "game/CardModel.h"
#include "game/HandSetUp.h"
#include "platform/Sprite.h"
#include "render/HighlightFrame.h"
#include "platform/SurfaceOps.h"
#include "resources/Cleanup.h"
#include "resources/GameLoaders.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace corvane {
namespace {

std::uint32_t SeedFromTimeOfDay()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

bool FollowDisplayScale(GameRun& run)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    run.Plat.Screen().OutputSize(width, height);
    return FollowOutputScale(run.Game, width, height, run.Scaling, run.Gfx, run.Draw);
}

std::uint32_t MillisecondsToNextMinute()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<std::uint32_t>(60000 - ms % 60000);
}

// After a frame that showed nothing new. While the game only waits, the
// loop sleeps until input, the end of the timed wait or the clock's next
// minute instead of running frames that would change nothing; otherwise it
// keeps the refresh pace.
void RestAfterUnchangedFrame(GameRun& run, const FrameInput& in)
{
    Display& display = run.Plat.Screen();
    const QuietSpell spell = QuietUntil(run.Game, in);
    // Pictures for a new scale are being made: the frame that takes them must
    // not wait for input.
    if (!spell.Quiet || run.Scaling.Pending.Made.valid()) {
        display.WaitNextTick();
        return;
    }
    const std::uint32_t toMinute = MillisecondsToNextMinute();
    display.WaitForInput(std::min(toMinute, QuietMilliseconds(spell, run.Game.Svc.Clock->Now(), toMinute)));
}

class DeviceInput final : public FrameInputSource {
public:
    explicit DeviceInput(Input& input) : input_(input) {}

    FrameInput ReadInput() override
    {
        input_.ReadKeyBoard();
        input_.ReadMouse();
        FrameInput in;
        for (std::size_t code = 0; code < in.KeyState.size(); ++code)
            in.KeyState[code] = input_.KeyState()[code] != 0;
        in.LeftButton = input_.MouseButton(0);
        in.MouseX = input_.MouseX();
        in.MouseY = input_.MouseY();
        return in;
    }

    void ReadPointer(int32& x, int32& y) override
    {
        input_.ReadMouse();
        x = input_.MouseX();
        y = input_.MouseY();
    }

private:
    Input& input_;
};

// The drawing of a frame. It is done at the end of the frame: nothing
// between the dispatcher and the pointer changes what is drawn (a picked card
// only starts moving), and by then the frame can tell whether its picture
// would equal the one already on screen.
class ScreenDrawing final : public FrameDrawing {
public:
    ScreenDrawing(GameRun& run, FrameInputSource& input, const FrameInput& in) : run_(run), input_(input), in_(in) {}

    void BeforeDispatch(GameData&) override
    {
        if (auto failure = CheckDisplay(run_))
            run_.Failure = failure;
        run_.Gfx.FontHandParker.XPos = static_cast<float>(in_.MouseX);
        run_.Gfx.FontHandParker.YPos = static_cast<float>(in_.MouseY);
    }

    void AfterDispatch(GameData&) override {}

    void EndOfFrame(GameData& g) override
    {
        if (FollowDisplayScale(run_))
            run_.HaveShown = false;
        int32 mouseX = 0;
        int32 mouseY = 0;
        input_.ReadPointer(mouseX, mouseY);
        const ClockTime time = run_.LocalTime->Now();
        TakePictureKey(g, time.Hour, time.Minute, mouseX, mouseY, run_.Next);
        if (!PresentIfChanged(g))
            RestAfterUnchangedFrame(run_, in_);
    }

    // The pointer and the clock stand still with the game; what a key or a
    // click changes while held (a new hand from the score sheet) is shown.
    void WhilePaused(GameData& g) override
    {
        if (auto failure = CheckDisplay(run_)) {
            run_.Failure = failure;
            return;
        }
        if (run_.HaveShown) {
            TakePictureKey(g, run_.Shown.ClockHour, run_.Shown.ClockMinute, run_.Shown.MouseX, run_.Shown.MouseY,
                           run_.Next);
        } else {
            int32 mouseX = 0;
            int32 mouseY = 0;
            input_.ReadPointer(mouseX, mouseY);
            const ClockTime time = run_.LocalTime->Now();
            TakePictureKey(g, time.Hour, time.Minute, mouseX, mouseY, run_.Next);
        }
        PresentIfChanged(g); // the frame loop waits while paused
    }

private:
    // Draws and presents the picture of run_.Next unless it is on the screen.
    bool PresentIfChanged(const GameData& g)
    {
        if (run_.HaveShown && run_.Next == run_.Shown) {
            ++run_.FramesSkipped;
            return false;
        }
        DrawFramePicture(g, run_.Gfx, run_.Draw, run_.Clock, run_.Next.MouseX, run_.Next.MouseY);
        run_.Plat.Screen().FlipScreen(run_.Draw.BackBuffer);
        run_.Shown = run_.Next;
        run_.HaveShown = true;
        ++run_.FramesPresented;
        return true;
    }

    GameRun& run_;
    FrameInputSource& input_;
    const FrameInput& in_;
};

// The scale-1 pictures just loaded, with the frame the game makes itself;
// every scale is made from them. Base is then their one owner in memory: the
// decoded copies kept while loading are let go.
void KeepBasePictures(GameRun& run)
{
    run.Gfx.SurfHighlight = MakeHighlightFrame(run.Game.CardWidth, run.Game.CardHeight);
    run.Scaling.Base = run.Gfx;
    run.Pictures.Clear();
}

// The pictures on a thread of their own, from the start of the display's
// opening until their result is asked for: the scale-1 set from the files,
// the masters kept, and the set for the scale the display is expected to
// ask for. An SDL thread, so that SDL frees the error text it keeps for the
// thread when the thread ends.
class PictureLoad {
public:
    PictureLoad(GameRun& run, double expectedScale, double largestScale)
        : run_(run), ahead_{expectedScale, nullptr}, largestScale_(largestScale)
    {
        thread_ = SDL_CreateThread(&PictureLoad::Load, "corvane-pictures", this);
        if (thread_ == nullptr)
            Load(this); // no thread to be had: load here
    }
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;
    ~PictureLoad() { Abandon(); }

    std::optional<ErrorReport> Result()
    {
        Abandon();
        return failure_;
    }
    // The pictures made for the expected scale (null if none); after Result.
    MadeAhead& Ahead() { return ahead_; }
    // Waits for the load to end, before an earlier step's report deletes
    // the tree it reads.
    void Abandon()
    {
        if (thread_ != nullptr)
            SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
    }

private:
    static int Load(void* self)
    {
        auto* load = static_cast<PictureLoad*>(self);
        GameRun& run = load->run_;
        // The masters stay in memory: a resize makes the pictures again once
        // the tree is gone. They are read while the scale-1 set loads.
        const auto readMasters = [&run, largest = load->largestScale_] {
            run.Scaling.Masters.ReadFrom(run.TreeBase, largest);
        };
        std::thread masters;
        try {
            masters = std::thread(readMasters);
        } catch (const std::system_error&) {
            readMasters(); // no thread to be had
        }
        load->failure_ = LoadGraphics(run.Game, run.Gfx, run.Pictures, run.TreeBase);
        if (masters.joinable())
            masters.join();
        if (load->failure_)
            return 0;
        KeepBasePictures(run);
        MakeAhead(run.Game, run.Scaling, load->ahead_);
        return 0;
    }

    GameRun& run_;
    std::optional<ErrorReport> failure_;
    MadeAhead ahead_;
    double largestScale_; // what the desktop allows
    SDL_Thread* thread_ = nullptr;
};

void DeleteTree(GameRun& run)
{
    // Forced: a tree whose marker went missing while loading is removed too.
    if (!run.TreeBase.empty())
        DeleteUnpackedResources(run.TreeBase, true);
}

} // namespace

int EndWithReport(GameRun& run, const ErrorReport& report)
{
    // Nothing unpacked is left behind, whatever failed.
    DeleteTree(run);
    return run.Plat.Finish(report.Text);
}

namespace {

// The scale-1 pictures from the files.
std::optional<ErrorReport> LoadBasePictures(GameRun& run)
{
    if (auto failure = LoadGraphics(run.Game, run.Gfx, run.Pictures, run.TreeBase))
        return failure;
    KeepBasePictures(run);
    return std::nullopt;
}

bool HaveBasePictures(const GameRun& run) { return !run.Scaling.Base.SurfBackground.Pixels.empty(); }

} // namespace

int GameInit(GameRun& run)
{
    GameData& g = run.Game;
    run.Random = SeededRandom(run.Seed ? *run.Seed : SeedFromTimeOfDay());
    g.Svc = {&run.Random, run.TickSource != nullptr ? run.TickSource : &run.Ticks, &run.Plat.Sound(), &ChooseCard};
    ChooseNames(g);

    // The pictures load while the display opens (mostly SDL waiting on the
    // X server): neither touches what the other does, and the steps still
    // report their failures in their order.
    const DisplayOptions display{g.ScreenWidth, g.ScreenHeight, g.FullScreen};
    std::int32_t expectedWidth = 0;
    std::int32_t expectedHeight = 0;
    run.Plat.ExpectedOutputSize(display, expectedWidth, expectedHeight);
    std::int32_t desktopWidth = 0;
    std::int32_t desktopHeight = 0;
    run.Plat.ExpectedOutputSize({g.ScreenWidth, g.ScreenHeight, true}, desktopWidth, desktopHeight);
    PictureLoad pictures(run, ScaleForOutput(expectedWidth, expectedHeight, g.ScreenWidth, g.ScreenHeight),
                         ScaleForOutput(desktopWidth, desktopHeight, g.ScreenWidth, g.ScreenHeight));
    if (auto failure = run.Plat.DirectX(display, run.Kind, run.Log)) {
        pictures.Abandon();
        return EndWithReport(run, *failure);
    }
    run.Log.Step("display open");
    Input& input = run.Plat.Keys();
    for (auto step : {&Input::GiveMeInput, &Input::KeyBoard, &Input::Mouse}) {
        if (auto failure = (input.*step)()) {
            pictures.Abandon();
            return EndWithReport(run, *failure);
        }
    }
    run.Plat.Sound().InitSound();
    run.Log.Step("input and sound open");

    LoadSounds(run.Plat.Sound(), run.TreeBase);
    run.Log.Step("sounds loaded");
    if (auto failure = pictures.Result())
        return EndWithReport(run, *failure);
    run.Log.Step("pictures loaded");
    std::int32_t outputWidth = 0;
    std::int32_t outputHeight = 0;
    run.Plat.Screen().OutputSize(outputWidth, outputHeight);
    if (!UseMadeAhead(g, outputWidth, outputHeight, pictures.Ahead(), run.Scaling, run.Gfx, run.Draw)) {
        run.Scaling.Scale = 0;
        FollowDisplayScale(run);
    }
    if (run.LocalTime == nullptr)
        run.LocalTime = &run.SystemTime;
    run.Clock = {run.LocalTime, ClockFormatFromLocale("")};

    NewHand(g);
    g.Running = true;
    run.Plat.Screen().ShowMouseCursor(false);
    BlitSprite(run.Draw, run.Gfx.SurfBackground, {}, 0, 0, false);
    DeleteTree(run);
    return MainLoop(run);
}

std::optional<ErrorReport> CheckDisplay(GameRun& run)
{
    Display& display = run.Plat.Screen();
    if (display.DisplayReady()) {
        display.PumpEvents();
        return std::nullopt;
    }
    display.WaitUntilReady();
    display.PumpEvents();
    run.HaveShown = false;
    DropPendingScale(run.Scaling);
    // The pictures come back from Base (the files are gone by now).
    if (!HaveBasePictures(run)) {
        if (auto failure = LoadBasePictures(run))
            return failure;
    }
    run.Scaling.Scale = 0;
    FollowDisplayScale(run);
    return std::nullopt;
}

FrameResult Frame(GameRun& run)
{
    DeviceInput devices(run.Plat.Keys());
    FrameInputSource& source = run.InputSource != nullptr ? *run.InputSource : devices;
    const FrameInput in = source.ReadInput();
    ScreenDrawing drawing(run, source, in);
    const FrameResult result = RunGameFrame(run.Game, in, &drawing);
    // A game held by P draws only when its picture changes, and must not spin.
    if (result == FrameResult::Continue && run.Game.Paused)
        RestAfterUnchangedFrame(run, in);
    return result;
}

int MainLoop(GameRun& run)
{
    while (run.Game.Running) {
        const FrameResult result = Frame(run);
        if (run.Failure)
            return EndWithReport(run, *run.Failure);
        if (result == FrameResult::EndProgram)
            break;
        Display& display = run.Plat.Screen();
        display.PumpEvents();
        if (display.QuitRequested())
            break;
    }
    return EndGame(run);
}

int EndGame(GameRun& run)
{
    DropPendingScale(run.Scaling);
    ReleaseGraphics(run.Gfx);
    run.Pictures.Clear();
    return run.Plat.Finish("");
}

} // namespace corvane
