// P on the real frame loop and the headless display: the frame that pauses
// presents the table as it stood with the "PAUSED" mark, nothing moves while
// the game is held (pointer and clock included), and the frame that resumes
// draws the table without the mark.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "app/TableFrame.h"
#include "platform/HeadlessDisplay.h"
#include "platform/SurfaceOps.h"
#include "render/PausedMark.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace corvane {
namespace {

using test::HeadlessRun;
using test::ScratchFolder;

// Frame by frame input: P is down in the frames listed, the pointer drifts
// one pixel a frame, Escape ends. Before each frame but the first the check
// looks at the one before.
class PauseScript final : public FrameInputSource {
public:
    PauseScript(FakeClock& clock, std::vector<int> pFrames, int lastFrame, std::function<void(int)> check)
        : clock_(clock), pFrames_(std::move(pFrames)), lastFrame_(lastFrame), check_(std::move(check))
    {
    }

    FrameInput ReadInput() override
    {
        if (frame_ > 0)
            check_(frame_);
        ++frame_;
        clock_.Advance(50);
        ++x_;
        FrameInput in;
        in.MouseX = x_;
        in.MouseY = 300;
        for (const int f : pFrames_)
            if (f == frame_)
                PressKey(in, ScanCode::P);
        if (frame_ > lastFrame_)
            PressKey(in, ScanCode::Escape);
        return in;
    }

    void ReadPointer(int32& x, int32& y) override
    {
        x = x_;
        y = 300;
    }

private:
    FakeClock& clock_;
    std::vector<int> pFrames_;
    int lastFrame_;
    std::function<void(int)> check_;
    int frame_ = 0;
    int32 x_ = 200;
};

// Where two pictures differ, as a box; empty when they are equal.
struct Box {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    bool Empty() const { return Right < 0; }
};

Box Difference(const Surface& a, const Surface& b)
{
    Box box;
    for (int32 y = 0; y < a.Height; ++y)
        for (int32 x = 0; x < a.Width; ++x)
            if (a.Row(y)[x] != b.Row(y)[x]) {
                box.Left = std::min(box.Left, static_cast<int>(x));
                box.Top = std::min(box.Top, static_cast<int>(y));
                box.Right = std::max(box.Right, static_cast<int>(x) + 1);
                box.Bottom = std::max(box.Bottom, static_cast<int>(y) + 1);
            }
    return box;
}

// Card positions: the whole of what moves on the table.
std::vector<float> CardPlaces(const GameData& g)
{
    std::vector<float> places;
    const auto add = [&](const CardRec& c) {
        places.push_back(c.X);
        places.push_back(c.Y);
    };
    for (const CardRec& c : g.Deck)
        add(c);
    for (const SeatRec& seat : g.Seat)
        for (const CardRec& c : seat.Hand)
            add(c);
    return places;
}

TEST(PauseMark, ShownWhilePausedGoneOnResumeAndNothingMoves)
{
    test::NoDisplayServer noDisplay;
    ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    HeadlessRun headless(4, false, folder.Path());
    GameRun& run = *headless.Run;

    // During the deal: P at frame 20, held for two frames, P again at 40.
    constexpr int PauseFrame = 20;
    constexpr int ResumeFrame = 40;
    Surface beforePause;
    Surface paused;
    std::vector<float> placesAtPause;
    std::int64_t presentedAtPause = 0;
    DrawState scratch;
    scratch.BackBuffer = CreateSurface(run.Game.ScreenWidth, run.Game.ScreenHeight);
    SetClipRect(scratch, run.Game.ScreenWidth, run.Game.ScreenHeight);
    int checked = 0;

    const auto screen = [&]() -> const Surface& {
        return dynamic_cast<HeadlessDisplay&>(run.Plat.Screen()).LastFrame();
    };
    const auto check = [&](int frame) {
        GameData& g = run.Game;
        if (frame == PauseFrame - 1) {
            beforePause = screen();
        } else if (frame == PauseFrame) {
            ++checked;
            ASSERT_TRUE(g.Paused);
            paused = screen();
            placesAtPause = CardPlaces(g);
            presentedAtPause = run.FramesPresented;
            // The table as it stood, pointer included; only the mark is new.
            const Box changed = Difference(beforePause, paused);
            ASSERT_FALSE(changed.Empty()) << "the pause shows nothing";
            const MarkPlace mark = PausedMarkPlace(g, run.Gfx.FontDeluxe.Advance(), run.Gfx.FontDeluxe.CellHeight());
            EXPECT_GE(changed.Left, mark.X);
            EXPECT_GE(changed.Top, mark.Y);
            EXPECT_LE(changed.Right, mark.X + static_cast<int>(PausedText.size()) * run.Gfx.FontDeluxe.Advance() + 2);
            EXPECT_LE(changed.Bottom, mark.Y + run.Gfx.FontDeluxe.CellHeight());
        } else if (frame > PauseFrame && frame < ResumeFrame) {
            ++checked;
            ASSERT_TRUE(g.Paused);
            EXPECT_EQ(CardPlaces(g), placesAtPause) << "frame " << frame;
            EXPECT_EQ(run.FramesPresented, presentedAtPause) << "frame " << frame;
            EXPECT_TRUE(Difference(screen(), paused).Empty()) << "frame " << frame;
        } else if (frame == ResumeFrame) {
            ++checked;
            ASSERT_FALSE(g.Paused);
            EXPECT_GT(run.FramesPresented, presentedAtPause);
            // What is on the screen is this frame's table, with no mark.
            DrawFramePicture(g, run.Gfx, scratch, run.Clock, run.Shown.MouseX, run.Shown.MouseY);
            EXPECT_TRUE(Difference(screen(), scratch.BackBuffer).Empty());
            g.Paused = true;
            DrawFramePicture(g, run.Gfx, scratch, run.Clock, run.Shown.MouseX, run.Shown.MouseY);
            g.Paused = false;
            EXPECT_FALSE(Difference(screen(), scratch.BackBuffer).Empty()) << "the mark is still there";
            EXPECT_NE(CardPlaces(g), placesAtPause) << "the deal goes on";
        }
    };
    PauseScript script(headless.Clock, {PauseFrame, PauseFrame + 1, ResumeFrame}, ResumeFrame + 2, check);
    run.InputSource = &script;

    ASSERT_EQ(GameInit(run), 0);
    EXPECT_EQ(checked, ResumeFrame - PauseFrame + 1);
}

} // namespace
} // namespace corvane
