#include "render/HighlightFrame.h"
#include "tests/render/TablePictures.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace corvane::testing;

// The frame lies around the card, over its neighbours, and leaves the card's
// face inside it alone; without a slot nothing is drawn.
TEST(HighlightFrame, FramesTheWholeCardAndLeavesItsFace)
{
    GameData game;
    game.Seat[0].Hand[2] = CardRec{.X = 100.4F, .Y = 50.6F, .Card = 7, .Present = true};
    Graphics gfx = TablePictures();
    gfx.SurfHighlight = MakeHighlightFrame(CardW, CardH);

    DrawState none = PaperScreen();
    DrawHighlightFrame(game, gfx, none, -1);
    EXPECT_TRUE(none.BackBuffer.Pixels == PaperScreen().BackBuffer.Pixels);

    DrawState s = PaperScreen();
    DrawHighlightFrame(game, gfx, s, 2);
    const int left = 100 - HighlightMargin, top = 51 - HighlightMargin;
    const int right = 100 + CardW + HighlightMargin, bottom = 51 + CardH + HighlightMargin; // exclusive
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const bool onFrame = x >= left && x < right && y >= top && y < bottom &&
                                 !(x >= 101 && x < 99 + CardW && y >= 52 && y < 50 + CardH);
            EXPECT_EQ(s.BackBuffer.Row(y)[x] != Paper, onFrame) << x << ", " << y;
        }
}

} // namespace
} // namespace corvane
