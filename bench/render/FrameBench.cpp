// Each scene three ways, on the same rectangles: our frame (clipping, texts and
// the blitter, as the game draws it), SDL's software blitter, and the floor of
// plain row copies without any key; below all of them one copy of the whole
// back buffer.

#include "bench/render/BenchScenes.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

namespace corvane::bench {
namespace {

using SceneMaker = std::unique_ptr<Scene> (*)();

// Draws one frame with a recorder attached and returns the blits it reported. Each entry holds a
// plain pointer to its source surface, so the scene has to stay alive and keep its pictures in
// place for as long as the list is used.
std::vector<RecordedBlit> RecordFrame(Scene& scene)
{
    BlitList list;
    scene.State.Recorder = &list;
    DrawFrame(scene);
    // The recorder is a local, so it must be detached before returning; a later DrawFrame on this
    // scene would otherwise call into a destroyed object.
    scene.State.Recorder = nullptr;
    return list.Blits;
}

void Ours(benchmark::State& state, SceneMaker make)
{
    const auto scene = make();
    for (auto _ : state) {
        DrawFrame(*scene);
        benchmark::DoNotOptimize(scene->State.BackBuffer.Pixels.data());
        benchmark::ClobberMemory();
    }
    // The counters are taken after the loop, so the extra recorded frame is not part of the time.
    state.counters["blits"] = static_cast<double>(RecordFrame(*scene).size());
    state.counters["cards"] = CardsDrawn(scene->Game);
}

void Floor(benchmark::State& state, SceneMaker make)
{
    const auto scene = make();
    const std::vector<RecordedBlit> blits = RecordFrame(*scene);
    Surface& target = scene->State.BackBuffer;
    for (auto _ : state) {
        for (const RecordedBlit& b : blits) {
            // Right and Bottom are exclusive and the pixels are 16 bits wide: a rectangle from
            // Left 10 to Right 81 is 71 pixels, or 142 bytes, per row. Nothing is clipped here, so
            // the recorded rectangles must already lie inside both surfaces.
            const auto width = static_cast<std::size_t>(b.Rect.Right - b.Rect.Left) * sizeof(std::uint16_t);
            for (std::int32_t row = 0; row < b.Rect.Bottom - b.Rect.Top; ++row)
                std::memcpy(target.Row(b.Y + row) + b.X, b.Source->Row(b.Rect.Top + row) + b.Rect.Left, width);
        }
        benchmark::DoNotOptimize(target.Pixels.data());
        benchmark::ClobberMemory();
    }
}

struct SdlFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlFree>;

// The SDL surface borrows the pixels instead of copying them: the Surface must outlive the
// wrapper, and freeing the wrapper leaves the pixels alone. SDL wants the pitch in bytes while
// Pitch counts 16-bit pixels, hence the doubling, so 800 becomes 1600. The result is null when SDL
// cannot create the surface.
SdlSurface Wrap(const Surface& s, bool keyed)
{
    SdlSurface out(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(s.Pixels.data()), s.Width,
                                                      s.Height, 16, s.Pitch * 2, SDL_PIXELFORMAT_RGB565));
    if (out && keyed)
        SDL_SetColorKey(out.get(), SDL_TRUE, s.Key);
    return out;
}

void Sdl(benchmark::State& state, SceneMaker make)
{
    const auto scene = make();
    const std::vector<RecordedBlit> blits = RecordFrame(*scene);
    const SdlSurface target = Wrap(scene->State.BackBuffer, false);
    // The colour key is a property of the SDL surface, not of a single blit, so a picture drawn
    // both with and without its key needs two wrappers. The map owns them and has to live until
    // the timed loop ends, since sourceOf keeps bare pointers.
    std::map<std::pair<const Surface*, bool>, SdlSurface> sources;
    std::vector<SDL_Surface*> sourceOf; // per blit, looked up before timing
    for (const RecordedBlit& b : blits) {
        SdlSurface& wrapped = sources[{b.Source, b.Keyed}];
        if (!wrapped)
            wrapped = Wrap(*b.Source, b.Keyed);
        sourceOf.push_back(wrapped.get());
    }
    if (!target) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < blits.size(); ++i) {
            const RecordedBlit& b = blits[i];
            SDL_Rect from{b.Rect.Left, b.Rect.Top, b.Rect.Right - b.Rect.Left, b.Rect.Bottom - b.Rect.Top};
            // SDL ignores the width and height of the target rectangle and writes the clipped
            // result back into it, so it is built anew for every blit.
            SDL_Rect to{b.X, b.Y, 0, 0};
            SDL_BlitSurface(sourceOf[i], &from, target.get(), &to);
        }
        benchmark::DoNotOptimize(scene->State.BackBuffer.Pixels.data());
        benchmark::ClobberMemory();
    }
}

// Plain functions without arguments, to fit SceneMaker: a scene is built when its benchmark runs,
// not when it is registered.
std::unique_ptr<Scene> Deal() { return ReachableScene(Reachable::Deal); }
std::unique_ptr<Scene> Trick() { return ReachableScene(Reachable::Trick); }
std::unique_ptr<Scene> Sheet() { return ReachableScene(Reachable::Sheet); }

// The absolute floor: one copy of the whole back buffer.
void FullFrameCopy(benchmark::State& state)
{
    const auto scene = Deal();
    const Surface from = scene->State.BackBuffer;
    Surface& to = scene->State.BackBuffer;
    for (auto _ : state) {
        std::memcpy(to.Pixels.data(), from.Pixels.data(), from.Pixels.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(to.Pixels.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(FullFrameCopy)->Unit(benchmark::kMicrosecond);
// The first Deal is the label in the reported name, Ours/Deal; the second is the function that
// makes the scene.
BENCHMARK_CAPTURE(Ours, Deal, Deal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sdl, Deal, Deal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, Deal, Deal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, BusiestTrick, Trick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sdl, BusiestTrick, Trick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, BusiestTrick, Trick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, BusiestSheet, Sheet)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sdl, BusiestSheet, Sheet)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Floor, BusiestSheet, Sheet)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();
