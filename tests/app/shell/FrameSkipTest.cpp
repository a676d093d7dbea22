// The real frame loop on the headless display over a whole hand: a frame
// that is neither drawn nor presented must have had the very picture that is
// on the screen, and frames must be skipped while the game waits.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "app/TableFrame.h"
#include "platform/HeadlessDisplay.h"
#include "platform/SurfaceOps.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace corvane {
namespace {

using test::HeadlessRun;
using test::ScratchFolder;
using test::ScriptedHuman;

// What kept the game still at the end of a frame, if anything did.
enum class Wait { None, HumanClick, TimedPause };

Wait WaitAfter(const GameData& g)
{
    if (g.GameState == StateId::Paused)
        return Wait::TimedPause;
    if (g.GameState == StateId::EndOfMatch || sim::HumanCanPlayNow(g))
        return Wait::HumanClick;
    return Wait::None;
}

struct FrameSeen {
    Wait After = Wait::None;
    int16 HandNo = 0;
    bool Skipped = false;
    // The pointer or the clock's minute differs from the frame before.
    bool PointerOrClockChanged = false;
};

// Checks every frame of the run as the next one starts: a skipped frame's
// picture, drawn now into a buffer of its own, must equal the screen.
class SkipChecker {
public:
    explicit SkipChecker(GameRun& run) : run_(run)
    {
        scratch_.BackBuffer = CreateSurface(run.Game.ScreenWidth, run.Game.ScreenHeight);
        SetClipRect(scratch_, run.Game.ScreenWidth, run.Game.ScreenHeight);
    }

    void FramePassed(const ScriptedHuman& human)
    {
        const bool skipped = run_.FramesSkipped > skippedBefore_;
        skippedBefore_ = run_.FramesSkipped;
        const int minute = run_.LocalTime->Now().Minute;
        const bool changed = human.PointerX() != lastX_ || human.PointerY() != lastY_ || minute != lastMinute_;
        lastX_ = human.PointerX();
        lastY_ = human.PointerY();
        lastMinute_ = minute;
        frames_.push_back({WaitAfter(run_.Game), run_.Game.HandNo, skipped, changed});
        if (!skipped)
            return;
        DrawFramePicture(run_.Game, run_.Gfx, scratch_, run_.Clock, human.PointerX(), human.PointerY());
        const auto& screen = dynamic_cast<HeadlessDisplay&>(run_.Plat.Screen()).LastFrame();
        ++compared_;
        if (scratch_.BackBuffer.Pixels != screen.Pixels && mismatches_++ == 0)
            ADD_FAILURE() << "frame " << frames_.size() << " was skipped in \"" << StateText(run_.Game.GameState)
                          << "\" although its picture differs from the one on the screen";
    }

    const std::vector<FrameSeen>& Frames() const { return frames_; }
    std::int64_t Compared() const { return compared_; }

private:
    GameRun& run_;
    DrawState scratch_;
    long long skippedBefore_ = 0;
    int32 lastX_ = -1;
    int32 lastY_ = -1;
    int lastMinute_ = -1;
    std::vector<FrameSeen> frames_;
    std::int64_t compared_ = 0;
    std::int64_t mismatches_ = 0;
};

struct WaitSpans {
    int Spans = 0;
    int Skipped = 0;
    int PointerOrClockChanges = 0;
    // Presented although neither the pointer nor the clock changed, after
    // the first frame of a wait.
    int PresentedUnchanged = 0;
};

WaitSpans SpansOf(const std::vector<FrameSeen>& frames, Wait wait, int16 handNo)
{
    WaitSpans w;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameSeen& f = frames[i];
        if (f.After != wait || f.HandNo != handNo)
            continue;
        const bool first = i == 0 || frames[i - 1].After != wait;
        w.Spans += first ? 1 : 0;
        w.Skipped += f.Skipped ? 1 : 0;
        w.PointerOrClockChanges += !first && f.PointerOrClockChanged ? 1 : 0;
        w.PresentedUnchanged += !first && !f.Skipped && !f.PointerOrClockChanged ? 1 : 0;
    }
    return w;
}

struct HandCase {
    std::string_view Name;
    int16 Players;
    bool Partnerships;
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.Name; }

class FrameSkip : public ::testing::TestWithParam<HandCase> {
protected:
    test::NoDisplayServer noDisplay_;
};

// The first hand with the re-ordering, its score sheet, the click and the
// deal of the second hand; Escape once the human may play in it.
TEST_P(FrameSkip, SkippedFramesShowWhatIsOnTheScreenAndWaitsSkipFrames)
{
    const HandCase& c = GetParam();
    ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    HeadlessRun headless(c.Players, c.Partnerships, folder.Path());
    GameRun& run = *headless.Run;
    SkipChecker checker(run);
    const auto secondHandReady = [](const GameData& g) { return g.HandNo == 2 && sim::HumanCanPlayNow(g); };
    ScriptedHuman* human = nullptr;
    ScriptedHuman script(run, headless.Clock, 50, secondHandReady, [&] { checker.FramePassed(*human); });
    human = &script;
    run.InputSource = &script;

    ASSERT_EQ(GameInit(run), 0);

    EXPECT_EQ(checker.Compared(), run.FramesSkipped) << "every skipped frame is compared";
    EXPECT_GT(checker.Compared(), 1000);
    // In the waits of the first hand (the human's turns, R and the score
    // sheet; the timed wait after every card played) a frame is presented
    // only when the pointer or the clock moved.
    const WaitSpans clicks = SpansOf(checker.Frames(), Wait::HumanClick, 1);
    const WaitSpans pauses = SpansOf(checker.Frames(), Wait::TimedPause, 1);
    EXPECT_EQ(clicks.Spans, 10 + 1 + 1);
    EXPECT_EQ(clicks.PresentedUnchanged, 0);
    EXPECT_GE(clicks.Skipped, clicks.Spans * (ScriptedHuman::WaitFrames - ScriptedHuman::GlideFrames - 2));
    EXPECT_GT(clicks.PointerOrClockChanges, clicks.Spans) << "the pointer glides in every wait";
    EXPECT_EQ(pauses.Spans, 10 * c.Players);
    EXPECT_EQ(pauses.PresentedUnchanged, 0);
    EXPECT_GE(pauses.Skipped, pauses.Spans * (1350 / 50 - 3));
    EXPECT_FALSE(test::ResourceTreeLeft(folder.Path()));
}

// The milliseconds to the system clock's next minute, which the loop also
// wakes for, as it reads it.
std::uint32_t MillisecondsToTheNextMinute()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<std::uint32_t>(60000 - ms % 60000);
}

// The loop asks to sleep only after a frame that left the game waiting, and
// in a timed wait for the time left of it, or to the clock's next minute if
// that comes sooner (a run that starts just before a minute meets it in every
// wait).
TEST_P(FrameSkip, TheLoopSleepsOnlyWhileTheGameWaitsAndUntilTheTimedWaitEnds)
{
    const HandCase& c = GetParam();
    ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    HeadlessRun headless(c.Players, c.Partnerships, folder.Path());
    GameRun& run = *headless.Run;
    std::int64_t waitsBefore = 0;
    std::int64_t pauseSleeps = 0;
    std::int64_t pauseSleepsToTheEnd = 0;
    std::int64_t turnSleeps = 0;
    const auto firstHandDone = [](const GameData& g) { return g.HandNo == 2; };
    // Told of each frame before the next one moves the clock on.
    ScriptedHuman script(run, headless.Clock, 50, firstHandDone, [&] {
        const auto& screen = dynamic_cast<HeadlessDisplay&>(run.Plat.Screen());
        const bool asked = screen.InputWaits() > waitsBefore;
        waitsBefore = screen.InputWaits();
        if (!asked)
            return;
        const GameData& g = run.Game;
        const Wait wait = WaitAfter(g);
        ASSERT_NE(wait, Wait::None) << "slept while the game was busy, in \"" << StateText(g.GameState) << "\"";
        if (wait == Wait::HumanClick) {
            ++turnSleeps;
            return;
        }
        const std::uint32_t left = g.PauseStart + static_cast<std::uint32_t>(g.PauseLength) + 1 - headless.Clock.Now();
        ++pauseSleeps;
        const std::uint32_t slept = screen.LastInputWait();
        EXPECT_LE(slept, left);
        // Read since the loop read it, a moment earlier.
        const std::uint32_t toMinute = MillisecondsToTheNextMinute();
        const bool toTheMinute = slept < left && slept >= toMinute && slept - toMinute < 1000;
        pauseSleepsToTheEnd += slept == left || toTheMinute ? 1 : 0;
    });
    run.InputSource = &script;

    ASSERT_EQ(GameInit(run), 0);
    EXPECT_GE(pauseSleeps, 10 * c.Players * (1350 / 50 - 3));
    EXPECT_GE(pauseSleepsToTheEnd, pauseSleeps * 9 / 10);
    EXPECT_GT(turnSleeps, 10) << "the human's turns";
}

INSTANTIATE_TEST_SUITE_P(Tables, FrameSkip,
                         ::testing::Values(HandCase{"three_players", 3, false}, HandCase{"four_players", 4, false},
                                           HandCase{"partnerships", 4, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace corvane
