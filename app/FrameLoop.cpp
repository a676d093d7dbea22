#include "app/FrameLoop.h"

#include "app/FirstPictures.h"
#include "app/FrameCommands.h"
#include "app/GameFrame.h"
#include "app/GameStart.h"
#include "app/PictureLoad.h"
#include "app/QuietSpell.h"
#include "app/TableFrame.h"
#include "app/saved/StatisticsRecorder.h"
#include "game/HandSetUp.h"
#include "platform/StopRequests.h"

#include <algorithm>
#include <chrono>

namespace corvane {
namespace {

bool FollowDisplayScale(GameRun& run)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    run.Plat.Screen().OutputSize(width, height);
    const bool scaled = run.Scaling.FollowOutput(width, height, run.Gfx, run.Draw);
    // The pictures the deal's first frames do not show are made once the
    // first frame is out, while the deal runs; a frame to show one waits.
    const bool fellBack =
        run.Scaling.TakeLater(run.Gfx, run.Draw, run.FramesPresented > 0, ShowsMissingPicture(run.Game, run.Gfx));
    SayMasterFailure(run);
    return scaled || fellBack;
}

// Makes sure the display can be drawn on; after a loss waits for it and
// makes the pictures again, from memory. Returns a failure of the reload.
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
    run.Scaling.DropPending();
    // The files are gone by now: the pictures come back from the base set.
    if (!run.Scaling.HasBase()) {
        if (auto failure = LoadBasePictures(run))
            return failure;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    display.OutputSize(width, height);
    run.Scaling.MakeNow(width, height, run.Gfx, run.Draw);
    SayMasterFailure(run);
    return std::nullopt;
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
    // Nor while the hint is worked out: it shows when it is ready.
    if (!spell.Quiet || run.Scaling.Making() || (run.Hint != nullptr && run.Hint->Waiting())) {
        display.WaitNextTick();
        return;
    }
    const std::uint32_t toMinute = MillisecondsToNextMinute();
    display.WaitForInput(std::min(toMinute, QuietMilliseconds(spell, run.Game.Svc.Clock->Now(), toMinute)));
}

class DeviceInput final : public FrameInputSource {
public:
    DeviceInput(Input& input, Display& display) : input_(input), display_(display) {}

    FrameInput ReadInput() override
    {
        input_.ReadKeyBoard();
        input_.ReadMouse();
        FrameInput in;
        for (std::size_t code = 0; code < in.KeyState.size(); ++code)
            in.KeyState.set(code, input_.KeyState()[code] != 0);
        in.LeftButton = input_.MouseButton(0);
        in.MouseX = input_.MouseX();
        in.MouseY = input_.MouseY();
        in.PointerOnTable = input_.PointerOnTable();
        in.FocusLost = display_.TakeFocusLoss();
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
    Display& display_;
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
    }

    void EndOfFrame(GameData& g) override
    {
        if (FollowDisplayScale(run_) || run_.Plat.Screen().PictureLost())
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
        if (run_.Plat.Screen().PictureLost())
            run_.HaveShown = false;
        PresentIfChanged(g); // the frame loop waits while paused
    }

private:
    // Draws and presents the picture of run_.Next unless it is on the screen:
    // only what differs from the picture shown, or the whole of it when there
    // is none (the first frame, a new scale, the display back after a loss).
    bool PresentIfChanged(const GameData& g)
    {
        if (run_.HaveShown && run_.Next == run_.Shown) {
            ++run_.FramesSkipped;
            return false;
        }
        const std::span<const PixelRect> rects = DrawChangedPicture(
            g, run_.Gfx, run_.Draw, run_.Clock.Format, run_.HaveShown ? &run_.Shown : nullptr, run_.Next, run_.Drawing);
        run_.Plat.Screen().FlipScreen(run_.Draw.BackBuffer, rects);
        run_.Shown = run_.Next;
        run_.HaveShown = true;
        ++run_.FramesPresented;
        return true;
    }

    GameRun& run_;
    FrameInputSource& input_;
    const FrameInput& in_;
};

// What the frame's keys changed outside the game: the mixer and the kept
// sound switch, and the system cursor.
void FollowFrameCommands(GameRun& run, const FrameInput& in)
{
    if (run.Game.SoundOn != run.SoundOn) {
        run.SoundOn = run.Game.SoundOn;
        run.Plat.Sound().SetMuted(!run.SoundOn);
        if (run.KeepSoundOn != nullptr)
            run.KeepSoundOn(run.SoundOn);
    }
    Display& display = run.Plat.Screen();
    const bool cursor = SystemCursorWanted(run.Game, in);
    if (display.SystemCursorShown() != cursor)
        display.ShowMouseCursor(cursor);
}

} // namespace

FrameResult Frame(GameRun& run)
{
    DeviceInput devices(run.Plat.Keys(), run.Plat.Screen());
    FrameInputSource& source = run.InputSource != nullptr ? *run.InputSource : devices;
    const FrameInput in = source.ReadInput();
    ScreenDrawing drawing(run, source, in);
    const bool onSheet = run.Game.GameState == StateId::EndOfMatch;
    if (run.Hint != nullptr)
        HandleHintKey(*run.Hint, run.Game, in);
    FrameResult result = RunGameFrame(run.Game, in, &drawing);
    if (result == FrameResult::NewMatch) {
        if (run.Recorder != nullptr)
            run.Recorder->MatchLeftUnfinished(run.Game);
        StartNewMatch(run.Game);
        result = FrameResult::Continue;
    }
    FollowFrameCommands(run, in);
    // The score sheet came in this frame: a hand's result was written. The
    // sheet is on screen already when the statistics file is.
    if (!onSheet && run.Game.GameState == StateId::EndOfMatch && run.Recorder != nullptr)
        run.Recorder->HandEnded(run.Game);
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
        if (display.QuitRequested() || StopRequests::Requested())
            break;
    }
    return EndGame(run);
}

} // namespace corvane
