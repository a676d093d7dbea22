// The keys beside play on the real frame loop and the headless display: M
// silences the mixer, keeps the switch and shows its mark; Ctrl+N twice
// leaves the match unfinished in the statistics and deals hand 1 of a new
// one with zero totals; F1's help shows over the table with the system
// cursor and goes with the next key.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "app/TableFrame.h"
#include "app/saved/StatisticsRecorder.h"
#include "platform/HeadlessDisplay.h"
#include "platform/SurfaceOps.h"
#include "render/CommandMarks.h"
#include "tests/support/PrivateHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace corvane {
namespace {

using test::HeadlessRun;
using test::ScratchFolder;

// Given to the scripted human as well, so that time goes on at the same pace whichever of the two
// feeds the frame.
constexpr std::uint32_t MsPerFrame = 16;

// The scripted human, with keys of a list pressed in the frames after it
// says when: each entry is one frame, an empty one lets every key go.
class KeysBetweenPlay final : public FrameInputSource {
public:
    using Start = std::function<bool(const GameData&)>;
    using Check = std::function<void(std::size_t)>; // after the frame of entry k

    // Run, clock and human are kept by reference and must outlive this object. Keys and the two
    // functions are its own.
    KeysBetweenPlay(GameRun& run, FakeClock& clock, test::ScriptedHuman& human, Start start,
                    std::vector<std::vector<ScanCode>> keys, Check check)
        : run_(run), clock_(clock), human_(human), start_(std::move(start)), keys_(std::move(keys)),
          check_(std::move(check))
    {
    }

    // One call is one frame. The effect of an entry can be seen only once its frame is done, so it
    // is checked at the call after. With two entries: the first call gives entry 0; the second
    // checks 0 and gives 1; the third checks 1 and hands over to the human.
    FrameInput ReadInput() override
    {
        if (index_ > 0 && index_ <= keys_.size() && !checked_) {
            check_(index_ - 1);
            // Past the last entry the index no longer moves, so this flag keeps that entry from
            // being checked again in every later frame.
            checked_ = index_ == keys_.size();
        }
        // Not asked again once it has said yes, so a start function may also take note of the
        // moment, as the help test's does.
        if (!started_ && start_(run_.Game))
            started_ = true;
        if (!started_ || index_ >= keys_.size())
            return human_.ReadInput();
        // The human is not asked in these frames, so the clock has to be moved here.
        clock_.Advance(MsPerFrame);
        FrameInput in;
        // The pointer stays where the human has it, so that keys are all the entry brings.
        in.MouseX = human_.PointerX();
        in.MouseY = human_.PointerY();
        for (const ScanCode key : keys_[index_])
            PressKey(in, key);
        ++index_;
        return in;
    }

    void ReadPointer(int32& x, int32& y) override { human_.ReadPointer(x, y); }

private:
    GameRun& run_;
    FakeClock& clock_;
    test::ScriptedHuman& human_;
    Start start_;
    std::vector<std::vector<ScanCode>> keys_;
    Check check_;
    bool started_ = false;
    std::size_t index_ = 0; // the entry of the next frame
    bool checked_ = false;  // the last entry's frame
};

// KeepForTest has no object to write to, so the value lies outside the test. Empty means it was
// never called, which is not the same as called with false.
std::optional<bool> keptSoundOn;
void KeepForTest(bool on) { keptSoundOn = on; }

TEST(CommandKeysLoop, MSilencesAndCtrlNTwiceStartsANewMatchLeftUnfinished)
{
    const test::NoDisplayServer noDisplay;
    const test::PrivateHome home;
    const ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    HeadlessRun headless(3, false, folder.Path());
    GameRun& run = *headless.Run;
    std::ostringstream report;
    StatisticsRecorder recorder(StatisticsFile(), DefaultLevel, report);
    run.Recorder = &recorder;
    run.KeepSoundOn = &KeepForTest;
    // The variable outlives a test, and a value from an earlier run in the same process would pass
    // for this one's.
    keptSoundOn.reset();

    // Hand 2 dealt: M, then Ctrl+N twice.
    const std::vector<std::vector<ScanCode>> keys = {
        {ScanCode::M}, {}, {ScanCode::LeftCtrl}, {ScanCode::LeftCtrl, ScanCode::N}, {ScanCode::LeftCtrl},
        {ScanCode::LeftCtrl, ScanCode::N}, {}};
    // Set when the second Ctrl+N has been checked. The first match also had a sheet with
    // HandsPlayed 1, and without this flag the human would stop there.
    bool newMatch = false;
    // k is the place in keys: 0 is M, 3 the first Ctrl+N and 5 the second. Entry 4 holds Ctrl
    // alone, so that N is let go and pressed anew.
    const auto check = [&](std::size_t k) {
        const GameData& g = run.Game;
        if (k == 0) {
            EXPECT_FALSE(g.SoundOn);
            EXPECT_TRUE(run.Plat.Sound().Muted());
            EXPECT_EQ(keptSoundOn, std::optional<bool>(false));
            // The mark is on the screen: the frame drawn without it differs there.
            DrawState scratch;
            scratch.BackBuffer = CreateSurface(g.ScreenWidth, g.ScreenHeight);
            SetClipRect(scratch, g.ScreenWidth, g.ScreenHeight);
            GameData& game = run.Game;
            // Sound is switched on just for this drawing and off again right after, or the game
            // would go on with it on. Clock and pointer are those of the frame shown, so that the
            // mark is what is left to differ.
            game.SoundOn = true;
            DrawFramePicture(game, run.Gfx, scratch, run.Clock, run.Shown.MouseX, run.Shown.MouseY);
            game.SoundOn = false;
            const Surface& screen = dynamic_cast<HeadlessDisplay&>(run.Plat.Screen()).LastFrame();
            // The search covers one digit cell in height and nine digit steps in width from the
            // mark's corner; one differing pixel is enough.
            const MarkPlace mark = SoundOffPlace(g, run.Gfx.FontDigit.CellHeight());
            bool differs = false;
            for (int32 y = mark.Y; y < mark.Y + run.Gfx.FontDigit.CellHeight(); ++y)
                for (int32 x = mark.X; x < mark.X + 9 * run.Gfx.FontDigit.Advance(); ++x)
                    differs = differs || screen.Row(y)[x] != scratch.BackBuffer.Row(y)[x];
            EXPECT_TRUE(differs) << "no sound mark";
        } else if (k == 3) {
            EXPECT_TRUE(g.NewMatchAsked);
            EXPECT_EQ(g.HandNo, 2) << "one Ctrl+N only asks";
        } else if (k == 5) {
            newMatch = true;
            EXPECT_FALSE(g.NewMatchAsked);
            EXPECT_EQ(g.HandNo, 1);
            EXPECT_EQ(g.HandsPlayed, 0);
            EXPECT_EQ(g.SheetRows, 0);
            EXPECT_EQ(g.TotalScore, (std::array<int16, 4>{}));
            EXPECT_EQ(g.GameState, StateId::DealingCards);
        }
    };
    const auto newMatchScored = [&](const GameData& g) {
        return newMatch && g.GameState == StateId::EndOfMatch && g.HandsPlayed == 1;
    };
    test::ScriptedHuman human(run, headless.Clock, MsPerFrame, newMatchScored);
    const auto secondHandDealt = [](const GameData& g) { return g.HandNo == 2 && g.GameState == StateId::DealingCards; };
    KeysBetweenPlay script(run, headless.Clock, human, secondHandDealt, keys, check);
    run.InputSource = &script;
    // Runs the frame loop to its end, with the checks called from inside it. The line after makes
    // sure the keys were reached, since checks that were never called cannot fail.
    ASSERT_EQ(GameInit(run), 0);
    ASSERT_TRUE(newMatch);

    std::ostringstream quiet;
    const LoadedStatistics loaded = StatisticsFile().Load(quiet);
    ASSERT_EQ(loaded.Table.size(), 1u);
    const WayStatistics& w = loaded.Table[0].Counts;
    // Hand 1 of the first match and hand 1 of the second. The first was left while hand 2 was
    // being dealt, so that hand is not counted, and neither match came to its tenth hand.
    EXPECT_EQ(w.MatchesPlayed, 2);
    EXPECT_EQ(w.MatchesUnfinished, 2);
    EXPECT_EQ(w.MatchesLost, 0);
    EXPECT_EQ(w.HandsPlayed, 2);
    EXPECT_EQ(report.str(), "");
}

TEST(CommandKeysLoop, HelpShowsWithTheSystemCursorAndGoesWithAKey)
{
    const test::NoDisplayServer noDisplay;
    const ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    HeadlessRun headless(4, false, folder.Path());
    GameRun& run = *headless.Run;
    const std::vector<std::vector<ScanCode>> keys = {{ScanCode::F1}, {}, {}, {ScanCode::Space}, {}, {}};
    // Pictures kept for later: screen() gives a reference to the display's last frame, which
    // changes as the loop goes on.
    Surface before;
    Surface help;
    bool done = false;
    const auto screen = [&]() -> const Surface& {
        return dynamic_cast<HeadlessDisplay&>(run.Plat.Screen()).LastFrame();
    };
    const auto check = [&](std::size_t k) {
        const GameData& g = run.Game;
        const bool cursor = run.Plat.Screen().SystemCursorShown();
        if (k == 0) {
            EXPECT_TRUE(g.HelpShown);
            EXPECT_TRUE(cursor);
            help = screen();
            EXPECT_FALSE(help.Pixels == before.Pixels) << "the help shows";
        } else if (k == 2) {
            EXPECT_TRUE(g.HelpShown);
            // Two frames and 32 ms after the first picture of the help, with every pixel the same.
            EXPECT_TRUE(screen().Pixels == help.Pixels) << "the help stands still";
        } else if (k == 3) {
            EXPECT_FALSE(g.HelpShown);
            EXPECT_FALSE(g.Paused);
            EXPECT_FALSE(cursor) << "the game's own pointer again";
            // The frame is drawn again with the same clock and pointer. Here the whole picture
            // must agree, so no part of the help may remain.
            DrawState scratch;
            scratch.BackBuffer = CreateSurface(g.ScreenWidth, g.ScreenHeight);
            SetClipRect(scratch, g.ScreenWidth, g.ScreenHeight);
            DrawFramePicture(g, run.Gfx, scratch, run.Clock, run.Shown.MouseX, run.Shown.MouseY);
            EXPECT_TRUE(screen().Pixels == scratch.BackBuffer.Pixels) << "the table without the help";
        } else if (k == 5) {
            done = true;
        }
    };
    test::ScriptedHuman human(run, headless.Clock, MsPerFrame, [&](const GameData&) { return done; });
    // Waits for the sixth card, so the help comes up in the middle of the deal. The picture is
    // taken as the first entry is about to be read, when the display still shows the frame before
    // F1.
    const auto dealing = [&](const GameData& g) {
        if (g.GameState == StateId::DealingCards && g.DealtCount > 5) {
            before = screen();
            return true;
        }
        return false;
    };
    KeysBetweenPlay script(run, headless.Clock, human, dealing, keys, check);
    run.InputSource = &script;
    ASSERT_EQ(GameInit(run), 0);
    // Shows that the script got to its last entry and the checks before it were made.
    EXPECT_TRUE(done);
}

} // namespace
} // namespace corvane
