#include "app/GameStart.h"

#include "app/GameFrame.h"
#include "app/QuietSpell.h"
#include "app/TableFrame.h"
#include "game/CardModel.h"
#include "game/HandSetUp.h"
#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"
#include "resources/Cleanup.h"
#include "resources/GameLoaders.h"

#include <algorithm>
#include <chrono>

namespace corvane {
namespace {

std::uint32_t SeedFromTimeOfDay()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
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
    if (!spell.Quiet) {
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
        int32 mouseX = 0;
        int32 mouseY = 0;
        input_.ReadPointer(mouseX, mouseY);
        const ClockTime time = run_.LocalTime->Now();
        TakePictureKey(g, time.Hour, time.Minute, mouseX, mouseY, run_.Next);
        if (run_.HaveShown && run_.Next == run_.Shown) {
            ++run_.FramesSkipped;
            RestAfterUnchangedFrame(run_, in_);
            return;
        }
        DrawFramePicture(g, run_.Gfx, run_.Draw, run_.Clock, mouseX, mouseY);
        run_.Plat.Screen().FlipScreen(run_.Draw.BackBuffer);
        run_.Shown = run_.Next;
        run_.HaveShown = true;
        if (++run_.FramesPresented == 1)
            run_.Log.Step("first frame presented");
    }

private:
    GameRun& run_;
    FrameInputSource& input_;
    const FrameInput& in_;
};

// LoadGraphics on a thread of its own, from the start of the display's
// opening until its result is asked for. An SDL thread, so that SDL frees
// the error text it keeps for the thread when the thread ends.
class PictureLoad {
public:
    explicit PictureLoad(GameRun& run) : run_(run)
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
        load->failure_ = LoadGraphics(run.Game, run.Gfx, run.Pictures, run.TreeBase);
        return 0;
    }

    GameRun& run_;
    std::optional<ErrorReport> failure_;
    SDL_Thread* thread_ = nullptr;
};

void DeleteTree(GameRun& run)
{
    if (!run.TreeBase.empty())
        DeleteUnpackedResources(run.TreeBase);
}

} // namespace

int EndWithReport(GameRun& run, const ErrorReport& report)
{
    // Nothing unpacked is left behind, whatever failed.
    DeleteTree(run);
    return run.Plat.Finish(report.Text);
}

int GameInit(GameRun& run)
{
    GameData& g = run.Game;
    run.Random = SeededRandom(run.Seed ? *run.Seed : SeedFromTimeOfDay());
    g.Svc = {&run.Random, run.TickSource != nullptr ? run.TickSource : &run.Ticks, &run.Plat.Sound()};
    ChooseNames(g);

    // The pictures load while the display opens (mostly SDL waiting on the
    // X server): neither touches what the other does, and the steps still
    // report their failures in their order.
    PictureLoad pictures(run);
    if (auto failure = run.Plat.DirectX({g.ScreenWidth, g.ScreenHeight, g.FullScreen}, run.Kind, run.Log)) {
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
    run.Draw.BackBuffer = CreateSurface(g.ScreenWidth, g.ScreenHeight);
    SetClipRect(run.Draw, g.ScreenWidth, g.ScreenHeight);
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
    return LoadGraphics(run.Game, run.Gfx, run.Pictures, run.TreeBase);
}

FrameResult Frame(GameRun& run)
{
    DeviceInput devices(run.Plat.Keys());
    FrameInputSource& source = run.InputSource != nullptr ? *run.InputSource : devices;
    const FrameInput in = source.ReadInput();
    ScreenDrawing drawing(run, source, in);
    const FrameResult result = RunGameFrame(run.Game, in, &drawing);
    // A game held by P draws nothing, but must not spin either.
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
    ReleaseGraphics(run.Gfx);
    run.Pictures.Clear();
    return run.Plat.Finish("");
}

} // namespace corvane
