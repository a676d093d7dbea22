// A deal as the game draws and presents it on a full screen of a few sizes,
// the table drawn at the scale that screen gives it (1.333..., 1.8, 3.6),
// frame by frame over the first deal of a match:
//   DealtFrame     the game's work for each frame: its picture key, the
//                  rectangles that changed, the drawing inside them and their
//                  present into the window picture (565 -> 8888);
//   TileCompare    what it was before: the whole frame drawn, compared with
//                  the last one in 32-pixel tiles and the tiles presented;
//   CopyChanged    the floor: a memcpy of just as many pixels as differ
//                  between the frame and the one before;
//   CopyRects      a memcpy of the changed rectangles' pixels, row by row;
//   PresentWhole   the present of one whole frame (the first one).
// Each reports the time per frame.

#include "app/TableFrame.h"
#include "app/TableScale.h"
#include "platform/ChangedTiles.h"
#include "platform/ScaledBlit.h"
#include "platform/WindowPicture.h"
#include "render/HighlightFrame.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/Simulator.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace corvane::bench {
namespace {

struct Screen {
    std::int32_t W;
    std::int32_t H;
};

Screen ScreenOf(const benchmark::State& state)
{
    return {static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1))};
}

// The frames of the first deal of a four-player match, as the frames left
// the game, and what changed in each against the one before.
struct Deal {
    std::vector<std::unique_ptr<GameData>> Frames;
    std::vector<std::int64_t> ChangedPixels; // per frame, at the scale
    double K = 1;
    Graphics Gfx;
    bool Ok = false;
};

const ClockFormat& Format()
{
    static const ClockFormat format = ClockFormatFromLocale("C");
    return format;
}

void KeyOf(const GameData& g, PictureKey& key) { TakePictureKey(g, 12, 0, 400, 300, key); }

// The frame drawn whole, every blit as it comes, as before frames were drawn
// where they changed.
void DrawWholeFrame(const GameData& g, Graphics& gfx, DrawState& draw)
{
    static const sim::FixedLocalTime noon({12, 0});
    DrawFramePicture(g, gfx, draw, TableClock{&noon, Format()}, 400, 300);
}

std::unique_ptr<Deal> MakeDeal(double k)
{
    auto deal = std::make_unique<Deal>();
    deal->K = k;
    if (sim::LoadGamePictures(CORVANE_BENCH_PAK, deal->Gfx, k))
        return deal;
    deal->Gfx.SurfHighlight = MakeHighlightFrame(102, 153, k);
    sim::SimOptions options;
    options.Seed = 1;
    sim::Simulator simulator(options, nullptr);
    simulator.Start();
    while (simulator.Step() == sim::SimStatus::Running && simulator.Game().GameState == StateId::DealingCards)
        deal->Frames.push_back(std::make_unique<GameData>(simulator.Game()));
    // The pixels that differ from the frame before, from whole drawings.
    DrawState a;
    DrawState b;
    SetDrawScale(a, k, 800, 600);
    SetDrawScale(b, k, 800, 600);
    for (std::size_t i = 0; i < deal->Frames.size(); ++i) {
        DrawWholeFrame(*deal->Frames[i], deal->Gfx, b);
        std::int64_t n = 0;
        for (std::size_t p = 0; i > 0 && p < a.BackBuffer.Pixels.size(); ++p)
            n += a.BackBuffer.Pixels[p] != b.BackBuffer.Pixels[p] ? 1 : 0;
        deal->ChangedPixels.push_back(n);
        std::swap(a, b);
    }
    deal->Ok = !deal->Frames.empty();
    return deal;
}

Deal& DealFor(const Screen& screen)
{
    static std::map<double, std::unique_ptr<Deal>> deals;
    const double k = ScaleForOutput(screen.W, screen.H, 800, 600);
    auto& deal = deals[k];
    if (!deal)
        deal = MakeDeal(k);
    return *deal;
}

struct Window {
    explicit Window(const Screen& s, const Surface& buffer) : Pixels(static_cast<std::size_t>(s.W) * s.H), Pitch(s.W)
    {
        Picture.Reset(s.W, s.H, buffer.Width, buffer.Height);
    }
    std::vector<std::uint32_t> Pixels;
    std::int32_t Pitch;
    WindowPicture Picture;
};

void PerFrame(benchmark::State& state, std::size_t frames)
{
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void DealtFrame(benchmark::State& state)
{
    Deal& deal = DealFor(ScreenOf(state));
    if (!deal.Ok) {
        state.SkipWithError("no pictures");
        return;
    }
    DrawState draw;
    SetDrawScale(draw, deal.K, 800, 600);
    Window window(ScreenOf(state), draw.BackBuffer);
    auto shown = std::make_unique<PictureKey>();
    auto next = std::make_unique<PictureKey>();
    auto drawing = std::make_unique<ChangedDrawing>();
    double rects = 0;
    double area = 0;
    for (auto _ : state) {
        // The first frame is whole, as the first frame of the game is.
        for (std::size_t i = 0; i < deal.Frames.size(); ++i) {
            const GameData& g = *deal.Frames[i];
            KeyOf(g, *next);
            for (const PixelRect& r : DrawChangedPicture(g, deal.Gfx, draw, Format(), i > 0 ? shown.get() : nullptr,
                                                         *next, *drawing)) {
                window.Picture.Copy(draw.BackBuffer, r, window.Pixels.data(), window.Pitch, {});
                rects += 1;
                area += static_cast<double>(r.W) * r.H;
            }
            std::swap(shown, next);
        }
        benchmark::DoNotOptimize(window.Pixels.data());
        benchmark::ClobberMemory();
    }
    PerFrame(state, deal.Frames.size());
    const double frames = static_cast<double>(state.iterations()) * static_cast<double>(deal.Frames.size());
    state.counters["rects"] = rects / frames;
    state.counters["rect_pixels"] = area / frames;
}

void TileCompare(benchmark::State& state)
{
    Deal& deal = DealFor(ScreenOf(state));
    if (!deal.Ok) {
        state.SkipWithError("no pictures");
        return;
    }
    DrawState draw;
    SetDrawScale(draw, deal.K, 800, 600);
    Window window(ScreenOf(state), draw.BackBuffer);
    auto key = std::make_unique<PictureKey>();
    ChangedTiles tiles;
    for (auto _ : state) {
        tiles.Reset(draw.BackBuffer.Width, draw.BackBuffer.Height);
        for (const auto& frame : deal.Frames) {
            KeyOf(*frame, *key);
            DrawWholeFrame(*frame, deal.Gfx, draw);
            for (const PixelRect& r : tiles.Compare(draw.BackBuffer))
                window.Picture.Copy(draw.BackBuffer, r, window.Pixels.data(), window.Pitch, {});
        }
        benchmark::DoNotOptimize(window.Pixels.data());
        benchmark::ClobberMemory();
    }
    PerFrame(state, deal.Frames.size());
}

void CopyChanged(benchmark::State& state)
{
    Deal& deal = DealFor(ScreenOf(state));
    if (!deal.Ok) {
        state.SkipWithError("no pictures");
        return;
    }
    DrawState draw;
    SetDrawScale(draw, deal.K, 800, 600);
    const std::vector<std::uint16_t> from(draw.BackBuffer.Pixels.size(), 0x1234);
    std::int64_t total = 0;
    for (auto _ : state) {
        for (const std::int64_t n : deal.ChangedPixels) {
            std::memcpy(draw.BackBuffer.Pixels.data(), from.data(), static_cast<std::size_t>(n) * sizeof(std::uint16_t));
            total += n;
        }
        benchmark::DoNotOptimize(draw.BackBuffer.Pixels.data());
        benchmark::ClobberMemory();
    }
    PerFrame(state, deal.Frames.size());
    state.counters["changed_pixels"] =
        static_cast<double>(total) / static_cast<double>(state.iterations()) / static_cast<double>(deal.Frames.size());
}

void CopyRects(benchmark::State& state)
{
    Deal& deal = DealFor(ScreenOf(state));
    if (!deal.Ok) {
        state.SkipWithError("no pictures");
        return;
    }
    DrawState draw;
    SetDrawScale(draw, deal.K, 800, 600);
    // The rectangles of every frame, found once.
    std::vector<std::vector<PixelRect>> rects;
    auto shown = std::make_unique<PictureKey>();
    auto next = std::make_unique<PictureKey>();
    auto drawing = std::make_unique<ChangedDrawing>();
    for (std::size_t i = 0; i < deal.Frames.size(); ++i) {
        KeyOf(*deal.Frames[i], *next);
        const auto drawn =
            DrawChangedPicture(*deal.Frames[i], deal.Gfx, draw, Format(), i > 0 ? shown.get() : nullptr, *next, *drawing);
        rects.emplace_back(drawn.begin(), drawn.end());
        std::swap(shown, next);
    }
    const Surface from = draw.BackBuffer;
    Surface& to = draw.BackBuffer;
    for (auto _ : state) {
        for (std::size_t i = 1; i < rects.size(); ++i)
            for (const PixelRect& r : rects[i])
                for (std::int32_t y = r.Y; y < r.Y + r.H; ++y)
                    std::memcpy(to.Row(y) + r.X, from.Row(y) + r.X, static_cast<std::size_t>(r.W) * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(to.Pixels.data());
        benchmark::ClobberMemory();
    }
    PerFrame(state, deal.Frames.size());
}

void PresentWhole(benchmark::State& state)
{
    Deal& deal = DealFor(ScreenOf(state));
    if (!deal.Ok) {
        state.SkipWithError("no pictures");
        return;
    }
    DrawState draw;
    SetDrawScale(draw, deal.K, 800, 600);
    Window window(ScreenOf(state), draw.BackBuffer);
    const PixelRect whole{0, 0, draw.BackBuffer.Width, draw.BackBuffer.Height};
    for (auto _ : state) {
        window.Picture.Copy(draw.BackBuffer, whole, window.Pixels.data(), window.Pitch, {});
        benchmark::DoNotOptimize(window.Pixels.data());
        benchmark::ClobberMemory();
    }
}

void Screens(benchmark::internal::Benchmark* b)
{
    b->Args({1280, 800})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(DealtFrame)->Apply(Screens);
BENCHMARK(TileCompare)->Apply(Screens);
BENCHMARK(CopyChanged)->Apply(Screens);
BENCHMARK(CopyRects)->Apply(Screens);
BENCHMARK(PresentWhole)->Apply(Screens);

} // namespace
} // namespace corvane::bench
