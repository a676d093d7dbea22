// A display lost in the middle of a hand: once it is back, the pictures are
// loaded again, although the unpacked files were deleted before the first
// frame, and the table is drawn as before.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "app/TableFrame.h"
#include "platform/HeadlessDisplay.h"
#include "platform/SurfaceOps.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(DisplayLoss, TheTableIsDrawnAgainWithAllItsPicturesOnceTheDisplayIsBack)
{
    test::NoDisplayServer noDisplay;
    test::ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    test::HeadlessRun headless(4, false, folder.Path());
    GameRun& run = *headless.Run;

    constexpr std::int64_t LossFrame = 150; // during the deal
    long long presentedAtLoss = -1;
    bool comparedAfterLoss = false;
    DrawState expected;
    expected.BackBuffer = CreateSurface(run.Game.ScreenWidth, run.Game.ScreenHeight);
    SetClipRect(expected, run.Game.ScreenWidth, run.Game.ScreenHeight);

    test::ScriptedHuman* human = nullptr;
    const auto firstTurn = [](const GameData& g) { return sim::HumanCanPlayNow(g); };
    test::ScriptedHuman script(run, headless.Clock, 50, firstTurn, [&] {
        auto& screen = dynamic_cast<HeadlessDisplay&>(run.Plat.Screen());
        if (human->Frames() == LossFrame) {
            ASSERT_FALSE(test::ResourceTreeLeft(folder.Path())) << "the files are gone before the loss";
            EXPECT_EQ(run.Pictures.Find("res/Royal/S_cardback.bmp"), nullptr)
                << "the 1x pictures are held once, by the scaling's base set";
            run.Gfx = {}; // what a lost display takes with it
            screen.SetReady(false);
            presentedAtLoss = run.FramesPresented;
        } else if (presentedAtLoss >= 0 && !comparedAfterLoss) {
            ASSERT_GT(run.FramesPresented, presentedAtLoss) << "the first frame after the loss is presented";
            DrawFramePicture(run.Game, run.Gfx, expected, run.Clock, human->PointerX(), human->PointerY());
            EXPECT_EQ(expected.BackBuffer.Pixels, screen.LastFrame().Pixels);
            EXPECT_EQ(run.Gfx.SurfCard[59].Width, 102) << "card faces are back";
            EXPECT_GT(run.Gfx.FontDigit.Picture().Width, 0) << "fonts are back";
            comparedAfterLoss = true;
        }
    });
    human = &script;
    run.InputSource = &script;

    ASSERT_EQ(GameInit(run), 0);
    EXPECT_TRUE(comparedAfterLoss);
}

} // namespace
} // namespace corvane
