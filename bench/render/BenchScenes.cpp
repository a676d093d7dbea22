#include "bench/render/BenchScenes.h"

#include "game/CardModel.h"
#include "platform/Sprite.h"
#include "platform/SurfaceOps.h"

#include <cmath>

namespace corvane::bench {

namespace {

constexpr std::int32_t CardW = 102;
constexpr std::int32_t CardH = 153;
constexpr std::int32_t Corner = 7;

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

void SetLayout(GameData& g)
{
    ComputeLayout(g);
    g.PlayerName = {"", "Pete", "Mia ", "Tim "};
}

CardRec Card(int id, float x, float y, bool faceUp)
{
    CardRec r;
    r.Card = static_cast<std::int16_t>(id);
    r.X = x;
    r.Y = y;
    r.Present = true;
    r.FaceUp = faceUp;
    return r;
}

constexpr std::array<float, 4> PileX{610, 633, 487, 20};
constexpr std::array<float, 4> PileY{400, 5, 5, 400};

void FillPiles(GameData& g, int perPile)
{
    for (std::size_t p = 0; p < 4; ++p) {
        for (int i = 0; i < perPile; ++i)
            g.Pile[p][static_cast<std::size_t>(i)] =
                Card(i, PileX[p] + static_cast<float>(i % 3), PileY[p] + static_cast<float>(i % 2), false);
        g.PileCount[p] = static_cast<std::int16_t>(perPile);
    }
}

void FillDeck(GameData& g, int top)
{
    g.DeckTop = static_cast<std::int16_t>(top);
    for (int i = 0; i < 60; ++i)
        g.Deck[static_cast<std::size_t>(i)] =
            Card(i, 370.0F - static_cast<float>(i - top), 250.0F - static_cast<float>(i - top), false);
}

std::unique_ptr<Scene> NewScene()
{
    auto scene = std::make_unique<Scene>();
    scene->Gfx = SyntheticGraphics();
    scene->State.BackBuffer = CreateSurface(800, 600);
    SetClipRect(scene->State, 800, 600);
    scene->Clock.Time = &scene->Time;
    scene->Clock.Format = ClockFormatFromLocale("C");
    SetLayout(scene->Game);
    return scene;
}

} // namespace

Graphics SyntheticGraphics()
{
    Graphics g;
    g.SurfBackground = Gradient(800, 600);
    g.SurfCardBack = RoundedCard(CardW, CardH, 0x1A7F);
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

std::unique_ptr<Scene> PlayFrameScene()
{
    auto scene = NewScene();
    GameData& g = scene->Game;
    g.GameState = StateId::NormalPlay;
    constexpr std::array<float, 4> handX{155, 620, 300, 5}, handY{420, 220, 5, 220}, step{33, 5, 5, 5};
    for (std::size_t s = 0; s < 4; ++s)
        for (int i = 0; i < 10; ++i)
            g.Hand[s][static_cast<std::size_t>(i)] =
                Card(static_cast<int>(s) * 10 + i, handX[s] + step[s] * static_cast<float>(i), handY[s], s == 0);
    g.TableCount = 4;
    constexpr std::array<float, 4> tableX{330, 420, 350, 260}, tableY{260, 200, 150, 205};
    for (std::size_t i = 0; i < 4; ++i)
        g.Table[i] = Card(40 + static_cast<int>(i), tableX[i], tableY[i], true);
    FillPiles(g, 11);
    FillDeck(g, 0);
    return scene;
}

std::unique_ptr<Scene> EndOfMatchScene()
{
    auto scene = NewScene();
    GameData& g = scene->Game;
    g.GameState = StateId::EndOfMatch;
    g.SheetRows = 10;
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t k = 0; k < 10; ++k)
            g.HandScore[c][k] = static_cast<std::int16_t>((c + k) % 4);
        g.TotalScore[c] = static_cast<std::int16_t>(10 + 3 * c);
    }
    g.ResultText = "We Won!";
    FillPiles(g, 10);
    FillDeck(g, 4);
    return scene;
}

void DrawFrame(Scene& scene)
{
    Graphics& gfx = scene.Gfx;
    BlitSprite(scene.State, gfx.SurfBackground, {}, 0, 0, false);
    BlitSprite(scene.State, gfx.SurfScorePage, {}, 780, 5, true);
    DrawTable(scene.Game, gfx, scene.State, scene.Clock);
    DrawMouseCursor(scene.State, gfx.SurfMouse, 16, 16, 32, 32, true, scene.MouseX, scene.MouseY);
}

} // namespace corvane::bench
