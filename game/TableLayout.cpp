#include "game/CardModel.h"

namespace corvane {

namespace {

constexpr std::string_view Resolution800 = "800x600";

void LayOutHands800(GameData& g)
{
    g.HandX = {5 + 150, 620, 300, g.MarginX};
    g.HandY = {420, 240 - 20, g.MarginY, 240 - 20};
    const int16 sideStep = Scaled(6);
    g.HandStep = {Scaled(42), sideStep, sideStep, sideStep};
    g.CardWidth = 102;
    g.CardHeight = 153;
    g.DeckShift = Scaled(10);
    g.DeckDepthStep = 1;
    g.DeckX = 370;
    g.DeckY = 250;
    g.LandingTolX = Scaled(10);
    g.LandingTolY = Scaled(10);
    g.GatherJitterX = Scaled(10);
    g.GatherJitterY = Scaled(10);
    g.TableJitterX = Scaled(26);
    g.TableJitterY = Scaled(20);
}

void LayOutSheet800(GameData& g)
{
    g.SheetX = Scaled(350);
    g.SheetY = Scaled(120);
    g.SheetRowStep = Scaled(40);
    g.SheetTotalX = Scaled(350);
    g.SheetTotalY = Scaled(560);
    g.SheetResultX = Scaled(350);
    g.SheetResultY = Scaled(600);
    g.SheetPageX = Scaled(200);
    g.SheetPageY = Scaled(5);
    g.ClockX = 700;
    g.ClockY = 572;
}

// Piles sit beside the human's row as first laid out (HandX(0) = 155), so
// they stay put when the row is re-centred for a hand.
void LayOutPiles(GameData& g)
{
    const int step = g.HandStep[0];
    const int row = g.HandX[0] + g.CardWidth;
    g.PileX = {static_cast<int16>(11 * step + row - 10), static_cast<int16>(12 * step + row - 20),
               static_cast<int16>(10 * step + row - 100), 5 + 15};
    g.PileY = {420 - 20, g.MarginY, g.MarginY, 420 - 20};
}

void MoveForThreePlayers(GameData& g)
{
    g.HandY[1] = 5;
    g.HandX[2] = 5 + 130;
    for (int16& y : g.DeckSpotY) {
        y = static_cast<int16>(y + 185);
    }
    g.PileX[1] = 620 + 10;
    g.PileY[1] = 240 - 30;
    g.PileX[2] = 5 + 20;
    g.PileY[2] = g.MarginY;
}

} // namespace

void ComputeLayout(GameData& g)
{
    const int16 frames = g.SlowAnimation ? 40 : 20;
    g.GatherFrames = frames;
    g.MoveFrames = static_cast<int16>(frames / 2);
    g.MarginX = 5;
    g.MarginY = 5;
    // Only the 800x600 table is laid out; the options never offer another.
    if (g.Resolution == Resolution800) {
        LayOutHands800(g);
        LayOutSheet800(g);
    }
    LayOutPiles(g);
    g.DeckSpotX.fill(g.MarginX);
    g.DeckSpotY.fill(g.MarginY);
    if (g.PlayerCount == 3) {
        MoveForThreePlayers(g);
    }
}

} // namespace corvane
