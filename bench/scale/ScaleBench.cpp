// The table at the scales of common screens with the game's own pictures:
// 1 (800x600), 1.333... (1280x800), 1.8 (1920x1080), 2.4 (2560x1440),
// 2.7 (2880x1620) and 3.6 (3840x2160); the argument is the scale's index.
//   MakeSurfaces/K  the pictures for K made from the masters in memory, as at
//                   start and on every resize (run under taskset -c 0 for one core);
//   Frame/K         the worst frame (the score sheet over the whole cloth) as the
//                   game draws it, Sdl/K the same rectangles blitted by SDL's
//                   software blitter, and Floor/K copied with memcpy alone, in
//                   the same back buffer.

#include "app/TableFrame.h"
#include "bench/support/GamePicturesOnce.h"
#include "platform/ScaledBlit.h"
#include "resources/ScaledGraphics.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/Simulator.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <array>
#include <cstring>
#include <map>
#include <memory>

namespace corvane::bench {
namespace {

const bench::LoadedPictures& Pictures() { return bench::GamePicturesOnce(CORVANE_BENCH_PAK); }

// A four-player match played to its end: the score sheet frame.
const GameData& EndOfMatch()
{
    static const std::unique_ptr<sim::Simulator> simulator = [] {
        sim::SimOptions options;
        options.Seed = 3;
        auto s = std::make_unique<sim::Simulator>(options, nullptr);
        s->Start();
        while (!(s->Summary().Hands == 10 && s->Game().GameState == StateId::EndOfMatch) &&
               s->Step() == sim::SimStatus::Running) {
        }
        return s;
    }();
    return simulator->Game();
}

constexpr std::array<double, 6> Scales{1.0, 4.0 / 3.0, 1.8, 2.4, 2.7, 3.6};

double ScaleOf(const benchmark::State& state) { return Scales[static_cast<std::size_t>(state.range(0))]; }

void MakeSurfaces(benchmark::State& state)
{
    const bench::LoadedPictures& p = Pictures();
    if (!p.Ok) {
        state.SkipWithError("no pictures");
        return;
    }
    for (auto _ : state) {
        Graphics out;
        if (MakeGraphicsForScale(p.Base, p.Masters, ScaleOf(state), out)) {
            state.SkipWithError("a master failed");
            return;
        }
        benchmark::DoNotOptimize(out.SurfCard[0].Pixels.data());
    }
}

struct Recorded {
    const Surface* Source;
    BlitRect Rect;
    std::int32_t X, Y;
    bool Keyed;
};

class Recorder final : public BlitRecorder {
public:
    void Record(const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y, bool keyed) override
    {
        Blits.push_back({&source, rect, x, y, keyed});
    }
    std::vector<Recorded> Blits;
};

struct FrameSetUp {
    Graphics Gfx;
    DrawState Draw;
    sim::FixedLocalTime Time{sim::FrameClockTime};
    TableClock Clock;
};

std::unique_ptr<FrameSetUp> SetUpFrame(double k)
{
    const bench::LoadedPictures& p = Pictures();
    auto s = std::make_unique<FrameSetUp>();
    if (!p.Ok)
        return nullptr;
    if (k == 1.0)
        s->Gfx = p.Base;
    else if (MakeGraphicsForScale(p.Base, p.Masters, k, s->Gfx))
        return nullptr;
    SetDrawScale(s->Draw, k, 800, 600);
    s->Clock = {&s->Time, ClockFormatFromLocale("C")};
    return s;
}

void Frame(benchmark::State& state)
{
    const auto s = SetUpFrame(ScaleOf(state));
    if (!s) {
        state.SkipWithError("no pictures");
        return;
    }
    const GameData& g = EndOfMatch();
    for (auto _ : state) {
        DrawFramePicture(g, s->Gfx, s->Draw, s->Clock, 400, 300);
        benchmark::DoNotOptimize(s->Draw.BackBuffer.Pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(s->Draw.BackBuffer.Pixels.size());
}

// The blits of the worst frame with their final rectangles.
std::vector<Recorded> RecordFrame(FrameSetUp& s)
{
    Recorder recorder;
    s.Draw.Recorder = &recorder;
    DrawFramePicture(EndOfMatch(), s.Gfx, s.Draw, s.Clock, 400, 300);
    s.Draw.Recorder = nullptr;
    return recorder.Blits;
}

struct SdlFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlFree>;

SdlSurface Wrap(const Surface& s, bool keyed)
{
    SdlSurface out(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint16_t*>(s.Pixels.data()), s.Width,
                                                      s.Height, 16, s.Pitch * 2, SDL_PIXELFORMAT_RGB565));
    if (out && keyed)
        SDL_SetColorKey(out.get(), SDL_TRUE, s.Key);
    return out;
}

void Sdl(benchmark::State& state)
{
    const auto s = SetUpFrame(ScaleOf(state));
    if (!s) {
        state.SkipWithError("no pictures");
        return;
    }
    const std::vector<Recorded> blits = RecordFrame(*s);
    const SdlSurface target = Wrap(s->Draw.BackBuffer, false);
    std::map<std::pair<const Surface*, bool>, SdlSurface> sources;
    std::vector<SDL_Surface*> sourceOf; // per blit, looked up before timing
    for (const Recorded& b : blits) {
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
            const Recorded& b = blits[i];
            SDL_Rect from{b.Rect.Left, b.Rect.Top, b.Rect.Right - b.Rect.Left, b.Rect.Bottom - b.Rect.Top};
            SDL_Rect to{b.X, b.Y, 0, 0};
            SDL_BlitSurface(sourceOf[i], &from, target.get(), &to);
        }
        benchmark::DoNotOptimize(s->Draw.BackBuffer.Pixels.data());
        benchmark::ClobberMemory();
    }
}

void Floor(benchmark::State& state)
{
    const auto s = SetUpFrame(ScaleOf(state));
    if (!s) {
        state.SkipWithError("no pictures");
        return;
    }
    const std::vector<Recorded> blits = RecordFrame(*s);
    Surface& target = s->Draw.BackBuffer;
    for (auto _ : state) {
        for (const Recorded& b : blits) {
            const auto width = static_cast<std::size_t>(b.Rect.Right - b.Rect.Left) * sizeof(std::uint16_t);
            for (std::int32_t row = 0; row < b.Rect.Bottom - b.Rect.Top; ++row)
                std::memcpy(target.Row(b.Y + row) + b.X, b.Source->Row(b.Rect.Top + row) + b.Rect.Left, width);
        }
        benchmark::DoNotOptimize(target.Pixels.data());
        benchmark::ClobberMemory();
    }
}

// 1 is the archive's own set: nothing is made for it.
BENCHMARK(MakeSurfaces)->DenseRange(1, static_cast<int>(Scales.size()) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame)->DenseRange(0, static_cast<int>(Scales.size()) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl)->DenseRange(0, static_cast<int>(Scales.size()) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor)->DenseRange(0, static_cast<int>(Scales.size()) - 1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();
