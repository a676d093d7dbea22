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

// The frame follows the part of the card that shows: a card of a later slot
// lying over its right side ends the frame there, with the frame's own right
// band; cards that do not cover it change nothing.
TEST(HighlightFrame, FramesOnlyWhatShowsFromUnderTheNeighbours)
{
    struct Neighbour {
        const char* Name;
        int Slot;
        float X, Y;
        int Visible; // of the framed card's width
    };
    constexpr int Left = 60, Top = 40;
    for (const Neighbour& n : {Neighbour{"a later card over its right side", 3, Left + 4.0F, Top, 4},
                               Neighbour{"a later card over a little of it", 3, Left + CardW - 2.0F, Top, CardW - 2},
                               Neighbour{"a later card beside it", 3, Left + CardW + 1.0F, Top, CardW},
                               Neighbour{"a later card on another row", 3, Left + 4.0F, Top + CardH + 1.0F, CardW},
                               Neighbour{"an earlier card, drawn under it", 1, Left + 4.0F, Top, CardW}}) {
        SCOPED_TRACE(n.Name);
        GameData game;
        game.Seat[0].Hand[2] = CardRec{.X = Left, .Y = Top, .Card = 7, .Present = true};
        game.Seat[0].Hand[static_cast<std::size_t>(n.Slot)] = CardRec{.X = n.X, .Y = n.Y, .Card = 8, .Present = true};
        Graphics gfx = TablePictures();
        gfx.SurfHighlight = MakeHighlightFrame(CardW, CardH);
        EXPECT_EQ(VisibleWidth(game, 2, CardW, CardH), n.Visible);

        DrawState s = PaperScreen();
        DrawHighlightFrame(game, gfx, s, 2);
        // The frame drawn for a card as wide as what shows, alone.
        GameData alone;
        alone.Seat[0].Hand[2] = game.Seat[0].Hand[2];
        Graphics narrow = TablePictures();
        narrow.SurfHighlight = MakeHighlightFrame(n.Visible, CardH);
        DrawState expected = PaperScreen();
        DrawHighlightFrame(alone, narrow, expected, 2);
        EXPECT_TRUE(s.BackBuffer.Pixels == expected.BackBuffer.Pixels);
    }
}

} // namespace
} // namespace corvane
