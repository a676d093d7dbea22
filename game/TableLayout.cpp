/*
 * Computes the screen positions and animation lengths for the chosen options. The steps in
 * ComputeLayout build on each other: margins feed the hands, hands feed the piles, and the changes
 * for three players overwrite parts of both. The spots where the seats play come last and depend
 * on the options alone.
 */
#include "game/CardModel.h"

namespace corvane {

namespace {

constexpr std::string_view Resolution800 = "800x600";

void LayOutHands800(TableLayout& l)
{
    // Reads MarginX and MarginY, so the margins must be set first. Some numbers pass through
    // Scaled and others are used as they stand; a new value has to be given in the matching units.
    l.HandX = {5 + 150, 620, 300, l.MarginX};
    l.HandY = {420, 240 - 20, l.MarginY, 240 - 20};
    const int16 sideStep = Scaled(6);
    l.HandStep = {Scaled(42), sideStep, sideStep, sideStep};
    l.CardWidth = 102;
    l.CardHeight = 153;
    l.DeckShift = Scaled(10);
    l.DeckDepthStep = 1;
    l.DeckX = 370;
    l.DeckY = 250;
    l.LandingTolX = Scaled(10);
    l.LandingTolY = Scaled(10);
    l.GatherJitterX = Scaled(10);
    l.GatherJitterY = Scaled(10);
    l.TableJitterX = Scaled(26);
    l.TableJitterY = Scaled(20);
}

void LayOutSheet800(TableLayout& l)
{
    l.SheetX = Scaled(350);
    l.SheetY = Scaled(120);
    l.SheetRowStep = Scaled(40);
    l.SheetTotalX = Scaled(350);
    l.SheetTotalY = Scaled(560);
    l.SheetResultX = Scaled(350);
    l.SheetResultY = Scaled(600);
    l.SheetPageX = Scaled(200);
    l.SheetPageY = Scaled(5);
    l.ClockX = 700;
    l.ClockY = 572;
}

// Piles sit beside the human's row as first laid out (HandX(0) = 155), so
// they stay put when the row is re-centred for a hand.
void LayOutPiles(TableLayout& l)
{
    // With HandX[0] at 155 and a card width of 102, row is 257, the right edge of the first card;
    // pile 0 then starts 11 steps to the right of 247.
    const int step = l.HandStep[0];
    const int row = l.HandX[0] + l.CardWidth;
    l.PileX = {static_cast<int16>(11 * step + row - 10), static_cast<int16>(12 * step + row - 20),
               static_cast<int16>(10 * step + row - 100), 5 + 15};
    l.PileY = {420 - 20, l.MarginY, l.MarginY, 420 - 20};
}

// Seat 1 moves from Y 220 to the top edge, seat 2 from X 300 to 135, and the deck spots from Y 5
// to 190. It has to run after LayOutPiles and the filling of the deck spots, which would otherwise
// overwrite these values.
void MoveForThreePlayers(TableLayout& l)
{
    l.HandY[1] = 5;
    l.HandX[2] = 5 + 130;
    for (int16& y : l.DeckSpotY) {
        y = static_cast<int16>(y + 185);
    }
    l.PileX[1] = 620 + 10;
    l.PileY[1] = 240 - 30;
    l.PileX[2] = 5 + 20;
    l.PileY[2] = l.MarginY;
}

// Spots where the seats play, on the 1024x768 design table.
struct Spot {
    int16 X, Y;
};
constexpr std::array<Spot, 4> DesignSpots4 = {{{430, 310}, {510, 280}, {440, 230}, {370, 280}}};
constexpr Spot DesignSpot1Of3 = {470, 200};
constexpr Spot DesignSpot2Of3 = {400, 210};
constexpr Spot SpotShift = {25, -65};

void LayOutTableSpots(TableLayout& l, const PlayOptions& options)
{
    std::array<Spot, 4> spots = DesignSpots4;
    if (options.PlayerCount == 3) {
        spots[1] = DesignSpot1Of3;
        spots[2] = DesignSpot2Of3;
    }
    const bool scale = options.Resolution == Resolution800;
    for (std::size_t s = 0; s < spots.size(); ++s) {
        // X alone is scaled; Y just takes the shift. Seat 0 comes to X 455 before scaling and Y
        // 245.
        const int16 x = static_cast<int16>(spots[s].X + SpotShift.X);
        l.TableSpot[s].X = scale ? Scaled(x) : x;
        l.TableSpot[s].Y = static_cast<int16>(spots[s].Y + SpotShift.Y);
    }
}

} // namespace

TableLayout ComputeLayout(const PlayOptions& options)
{
    TableLayout l;
    const int16 frames = options.SlowAnimation ? 40 : 20;
    l.GatherFrames = frames;
    // Half of GatherFrames: 10 against 20, or 20 against 40 with slow animation.
    l.MoveFrames = static_cast<int16>(frames / 2);
    l.MarginX = 5;
    l.MarginY = 5;
    // Only the 800x600 table is laid out; the options never offer another.
    if (options.Resolution == Resolution800) {
        LayOutHands800(l);
        LayOutSheet800(l);
    }
    LayOutPiles(l);
    l.DeckSpotX.fill(l.MarginX);
    l.DeckSpotY.fill(l.MarginY);
    if (options.PlayerCount == 3) {
        MoveForThreePlayers(l);
    }
    LayOutTableSpots(l, options);
    return l;
}

} // namespace corvane
