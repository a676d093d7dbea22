// The table at scales 1, 1.8, 2.7 and 3.6 with the game's own pictures:
//   MakeSurfaces/K  the pictures for K made from the masters in memory, as at
//                   start and on every resize (run under taskset -c 0 for one core);
//   Frame/K         the worst frame (the score sheet over the whole cloth) as the
//                   game draws it, and Floor/K the same rectangles copied with
//                   memcpy alone, in the same back buffer.

#include "app/TableFrame.h"
#include "platform/ScaledBlit.h"
#include "resources/ScaledGraphics.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/Simulator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace corvane::bench {
namespace {

struct Loaded {
    Graphics Base;
    MasterPictures Masters;
    bool Ok = false;
};

const Loaded& Pictures()
{
    static const Loaded loaded = [] {
        Loaded l;
        if (auto failure = sim::LoadGamePictures(CORVANE_BENCH_PAK, l.Base, 1.0, &l.Masters))
            std::fprintf(stderr, "cannot load the pictures: %s\n", failure->c_str());
        else
            l.Ok = true;
        return l;
    }();
    return loaded;
}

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

double ScaleOf(const benchmark::State& state) { return static_cast<double>(state.range(0)) / 10.0; }

void MakeSurfaces(benchmark::State& state)
{
    const Loaded& p = Pictures();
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
};

class Recorder final : public BlitRecorder {
public:
    void Record(const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y, bool) override
    {
        Blits.push_back({&source, rect, x, y});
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
    const Loaded& p = Pictures();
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

void Floor(benchmark::State& state)
{
    const auto s = SetUpFrame(ScaleOf(state));
    if (!s) {
        state.SkipWithError("no pictures");
        return;
    }
    Recorder recorder;
    s->Draw.Recorder = &recorder;
    DrawFramePicture(EndOfMatch(), s->Gfx, s->Draw, s->Clock, 400, 300);
    s->Draw.Recorder = nullptr;
    Surface& target = s->Draw.BackBuffer;
    for (auto _ : state) {
        for (const Recorded& b : recorder.Blits) {
            const auto width = static_cast<std::size_t>(b.Rect.Right - b.Rect.Left) * sizeof(std::uint16_t);
            for (std::int32_t row = 0; row < b.Rect.Bottom - b.Rect.Top; ++row)
                std::memcpy(target.Row(b.Y + row) + b.X, b.Source->Row(b.Rect.Top + row) + b.Rect.Left, width);
        }
        benchmark::DoNotOptimize(target.Pixels.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(MakeSurfaces)->Arg(13)->Arg(18)->Arg(27)->Arg(36)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame)->Arg(10)->Arg(18)->Arg(27)->Arg(36)->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor)->Arg(10)->Arg(18)->Arg(27)->Arg(36)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();
