// The present of a frame in a full-screen window of a few desktop sizes: the
// tile compare and the scaled copy of what changed between two frames of the
// deal, and the scaled copy of a whole frame (the first present).

#include "bench/render/BenchScenes.h"
#include "platform/ChangedTiles.h"
#include "platform/WindowPicture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace corvane::bench {
namespace {

struct Window {
    std::int32_t W;
    std::int32_t H;
};

// The deal frame and one like it with a card of a computer hand a step back.
struct TwoFrames {
    Surface Before;
    Surface After;
};

TwoFrames DealStep()
{
    const auto scene = ReachableScene(Reachable::Deal);
    DrawFrame(*scene);
    TwoFrames f{{}, scene->State.BackBuffer};
    for (CardRec& c : scene->Game.Seat[1].Hand) {
        if (c.Present) {
            c.X -= 20;
            c.Y -= 12;
            break;
        }
    }
    DrawFrame(*scene);
    f.Before = scene->State.BackBuffer;
    return f;
}

void PresentDealStep(benchmark::State& state)
{
    const Window w{static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1))};
    const TwoFrames frames = DealStep();
    ChangedTiles tiles;
    tiles.Reset(frames.After.Width, frames.After.Height);
    WindowPicture picture;
    picture.Reset(w.W, w.H, frames.After.Width, frames.After.Height);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(w.W) * w.H);
    tiles.Compare(frames.Before);
    std::int64_t rects = 0;
    bool after = true;
    for (auto _ : state) {
        const Surface& frame = after ? frames.After : frames.Before;
        for (const PixelRect& r : tiles.Compare(frame)) {
            picture.Copy(frame, r, window.data(), w.W, {});
            ++rects;
        }
        after = !after;
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.counters["rects"] = benchmark::Counter(static_cast<double>(rects) / static_cast<double>(state.iterations()));
}

void PresentWholeFrame(benchmark::State& state)
{
    const Window w{static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1))};
    const TwoFrames frames = DealStep();
    WindowPicture picture;
    picture.Reset(w.W, w.H, frames.After.Width, frames.After.Height);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(w.W) * w.H);
    for (auto _ : state) {
        picture.Copy(frames.After, {0, 0, frames.After.Width, frames.After.Height}, window.data(), w.W, {});
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(PresentDealStep)->Args({800, 600})->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(PresentWholeFrame)->Args({800, 600})->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvane::bench
