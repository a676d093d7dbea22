/*
 * Builds table scenes for drawing benchmarks and draws one frame of them. Simulated matches are
 * watched for their busiest deal, trick and score sheet, and a scene is then set up from a saved
 * game of the wanted kind, with a back buffer, a clock and pictures. Pictures come from the game's
 * archive, or from generated surfaces when that load reports a problem. The search runs once and
 * its result is shared by later scenes.
 */
#include "bench/render/BenchScenes.h"

#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/Simulator.h"

#include <cmath>

namespace corvane::bench {

namespace {

constexpr std::int32_t CardW = 102;
constexpr std::int32_t CardH = 153;
constexpr std::int32_t Corner = 7;

// Red grows from left to right and green from top to bottom. As x stays below w, the division
// keeps each within its bit field: at w = 800 the last column gives 799 * 31 / 800 = 30.
Surface Gradient(std::int32_t w, std::int32_t h)
{
    Surface s = CreateSurface(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            s.Row(y)[x] = static_cast<std::uint16_t>(((x * 31 / w) << 11) | ((y * 63 / h) << 5) | 0x8);
    return s;
}

// A keyed picture with its corners rounded away.
Surface RoundedCard(std::int32_t w, std::int32_t h, std::uint16_t colour)
{
    Surface s = CreateSurface(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            // dx and dy are zero away from the corners, so only corner pixels can fail the circle
            // test. Pixel (0, 0) gives 49 + 49 > 49 and is keyed; (0, 7) gives exactly 49 and
            // stays. On a surface 4 high dy is 6 or 7 in every row, which trims the ends but
            // leaves the middle solid.
            const std::int32_t dx = std::max({Corner - x, x - (w - 1 - Corner), 0});
            const std::int32_t dy = std::max({Corner - y, y - (h - 1 - Corner), 0});
            const bool outside = dx * dx + dy * dy > Corner * Corner;
            const bool pip = (x / 9 + y / 13) % 5 == 0;
            s.Row(y)[x] = outside ? KeyColour : pip ? static_cast<std::uint16_t>(colour ^ 0x7BEF) : colour;
        }
    SetSurfaceColorKey(s, 2);
    return s;
}

// Glyph cells of 19 x 27, about a fifth of each cell inked.
Surface GlyphGrid()
{
    Surface s = CreateSurface(19 * 20, 27 * 5);
    for (std::int32_t y = 0; y < s.Height; ++y)
        for (std::int32_t x = 0; x < s.Width; ++x) {
            const std::int32_t cx = x % 19, cy = y % 27;
            const bool stem = cx >= 6 && cx <= 8 && cy >= 4 && cy <= 22;
            const bool bar = cy >= 12 && cy <= 14 && cx >= 3 && cx <= 14;
            const bool blank = y < 27 && x < 19; // the space
            s.Row(y)[x] = !blank && (stem || bar) ? 0x0000 : KeyColour;
        }
    return s;
}

// The cell size and the 20 cells to a row must match the layout GlyphGrid draws.
clsDXBitmapFont Font()
{
    clsDXBitmapFont f;
    f.UsePicture(GlyphGrid(), 19, 27, 20);
    f.SetTransColor(2);
    return f;
}

// An arrow in a 32 x 32 square of key.
Surface Pointer()
{
    Surface s = CreateSurface(32, 32);
    for (std::int32_t y = 0; y < 32; ++y)
        for (std::int32_t x = 0; x < 32; ++x)
            s.Row(y)[x] = x <= y / 2 + 6 && x >= 10 && y >= 10 ? 0xFFFF : KeyColour;
    SetSurfaceColorKey(s, 2);
    return s;
}

// A four-player game with names, for a scene no match was played for.
GameData NamedGame()
{
    GameData g;
    g.Seat[1].PlayerName = "Pete";
    g.Seat[2].PlayerName = "Mia ";
    g.Seat[3].PlayerName = "Tim ";
    return g;
}

// The clock points at the scene's own Time, so the scene is held on the heap, where its address
// stays the same when the pointer is passed on.
std::unique_ptr<Scene> NewScene(const GameData& game)
{
    auto scene = std::make_unique<Scene>(game);
    scene->Gfx = SyntheticGraphics();
    scene->State.BackBuffer = CreateSurface(800, 600);
    SetClipRect(scene->State, 800, 600);
    scene->Clock.Time = &scene->Time;
    scene->Clock.Format = ClockFormatFromLocale("C");
    return scene;
}

} // namespace

Graphics SyntheticGraphics()
{
    Graphics g;
    g.SurfBackground = Gradient(800, 600);
    g.SurfCardBack = RoundedCard(CardW, CardH, 0x1A7F);
    // Each id gets its own colour, from 0xE71C down to 0xE6E1 for id 59.
    for (int id = 0; id < 60; ++id)
        g.SurfCard[static_cast<std::size_t>(id)] = RoundedCard(CardW, CardH, static_cast<std::uint16_t>(0xE71C - id));
    g.SurfScorePage = RoundedCard(490, 560, 0xFFDA);
    g.SurfLineHorz = RoundedCard(300, 4, 0x2104);
    g.SurfLineHorz2 = RoundedCard(300, 4, 0x2104);
    g.SurfLineVert = RoundedCard(4, 400, 0x2104);
    g.SurfMouse = Pointer();
    g.FontHandParker = Font();
    g.FontDigit = Font();
    g.FontDeluxe = Font();
    for (std::size_t k = 0; k <= 10; ++k)
        g.FontSheet[k] = Font();
    return g;
}

// Counts the cards marked Present in the deck, hands, table and piles; Keep uses it to measure how
// busy a frame is.
int CardsDrawn(const GameData& g)
{
    int n = 0;
    const auto count = [&n](const auto& cards) {
        for (const CardRec& c : cards)
            n += c.Present ? 1 : 0;
    };
    count(g.Deck);
    for (const SeatRec& seat : g.Seat)
        count(seat.Hand);
    count(g.Table);
    for (const PileRec& pile : g.Piles)
        count(pile.Pile);
    return n;
}

namespace {

// Watches every frame and keeps the busiest of each kind.
class BusiestFrames final : public sim::FrameWatcher {
public:
    void FrameDone(const GameData& g, std::int64_t, sim::ScreenPoint pointer) override
    {
        switch (g.GameState) {
        case StateId::DealingCards: Keep(Reachable::Deal, g, pointer); break;
        case StateId::NormalPlay:
        case StateId::Paused:
        case StateId::GettingCardsGathering:
        case StateId::GettingCards: Keep(Reachable::Trick, g, pointer); break;
        case StateId::EndOfMatch: Keep(Reachable::Sheet, g, pointer); break;
        default: break;
        }
    }

    struct Kept {
        // Starting below zero lets the first frame of a kind be kept even with no cards and no
        // rows.
        int Cards = -1;
        int Rows = -1;
        std::unique_ptr<GameData> Game;
        sim::ScreenPoint Pointer;
    };
    // Indexed by the value of Reachable, so a further kind needs a larger array.
    std::array<Kept, 3> Best;

private:
    void Keep(Reachable which, const GameData& g, sim::ScreenPoint pointer)
    {
        Kept& k = Best[static_cast<std::size_t>(which)];
        const int cards = CardsDrawn(g);
        // The sheet grows with its rows; elsewhere the cards are the work.
        const int rows = which == Reachable::Sheet ? g.SheetRows : 0;
        // Rows decide first and cards only break a tie: 5 rows with 10 cards replace 4 rows with
        // 40. An equal frame is passed over, so the earliest stays and the game is copied only for
        // a new best.
        if (rows < k.Rows || (rows == k.Rows && cards <= k.Cards))
            return;
        k.Cards = cards;
        k.Rows = rows;
        k.Game = std::make_unique<GameData>(g);
        k.Pointer = pointer;
    }
};

const BusiestFrames& FoundFrames()
{
    // One watcher sees all eight matches, so the best is taken across seeds 1 to 8. The static
    // runs them on the first call only, and that caller bears the whole cost.
    static const std::unique_ptr<BusiestFrames> found = [] {
        auto watcher = std::make_unique<BusiestFrames>();
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            sim::SimOptions options;
            options.Seed = seed;
            options.Players = 4;
            auto simulator = std::make_unique<sim::Simulator>(options, nullptr);
            simulator->Watch(watcher.get());
            simulator->Start();
            simulator->Run();
        }
        return watcher;
    }();
    return *found;
}

} // namespace

std::unique_ptr<Scene> ReachableScene(Reachable which)
{
    const auto& kept = FoundFrames().Best[static_cast<std::size_t>(which)];
    // If no match reached this kind of frame, the named game stands in and the pointer keeps the
    // scene's default place.
    auto scene = NewScene(kept.Game ? *kept.Game : NamedGame());
    if (sim::LoadGamePictures(CORVANE_BENCH_PAK, scene->Gfx))
        scene->Gfx = SyntheticGraphics();
    if (kept.Game) {
        scene->MouseX = kept.Pointer.X;
        scene->MouseY = kept.Pointer.Y;
    }
    return scene;
}

// The order is the stacking: the background goes first because later calls paint over it, and the
// pointer last so that it lies on top of the table.
void DrawFrame(Scene& scene)
{
    Graphics& gfx = scene.Gfx;
    BlitSprite(scene.State, gfx.SurfBackground, {}, 0, 0, false);
    BlitSprite(scene.State, gfx.SurfScorePage, {}, 780, 5, true);
    DrawTable(scene.Game, gfx, scene.State, scene.Clock);
    DrawMouseCursor(scene.State, gfx.SurfMouse, 16, 16, 32, 32, true, scene.MouseX, scene.MouseY);
}

} // namespace corvane::bench
