// The pictures of the start at the scales of common screens (1280x800,
// 1920x1080, 2560x1440, 2880x1620, 3840x2160), with the game's own pictures:
//   Made/GROUP/K  made from the masters in memory, as a first start at that
//                 screen size does (FIRST: what the first frame waits for;
//                 LATER: what the deal's first face waits for)
//   Kept/GROUP/K  the same read back from the cache folder, as later starts do
// Run under taskset for a fixed set of processors; the making uses up to 8.

#include "bench/support/GamePicturesOnce.h"
#include "resources/PictureCache.h"
#include "resources/ScaledGraphics.h"
#include "tools/sim/GamePictures.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace corvane::bench {
namespace {

constexpr std::array<double, 5> Scales = {4.0 / 3, 1.8, 2.4, 2.7, 3.6};

const bench::LoadedPictures& Pictures() { return bench::GamePicturesOnce(CORVANE_BENCH_PAK); }

// A cache folder of the benchmark's own, removed at the end.
class ScratchCache {
public:
    ScratchCache()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            root_ = pattern;
    }
    ~ScratchCache()
    {
        std::error_code ec;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path Folder() const { return root_ / "corvane"; }

private:
    std::filesystem::path root_;
};

PictureGroup GroupOfArg(const benchmark::State& state)
{
    return state.range(0) == 0 ? PictureGroup::First : PictureGroup::Later;
}

double ScaleOf(const benchmark::State& state) { return Scales[static_cast<std::size_t>(state.range(1))]; }

void Made(benchmark::State& state)
{
    const bench::LoadedPictures& p = Pictures();
    if (!p.Ok) {
        state.SkipWithError("no pictures");
        return;
    }
    for (auto _ : state) {
        Graphics out;
        if (MakeGraphicsForScale(p.Base, p.Masters, ScaleOf(state), out, GroupOf(GroupOfArg(state)))) {
            state.SkipWithError("a master failed");
            return;
        }
        benchmark::DoNotOptimize(out.SurfBackground.Pixels.data());
    }
}

void Kept(benchmark::State& state)
{
    const bench::LoadedPictures& p = Pictures();
    if (!p.Ok) {
        state.SkipWithError("no pictures");
        return;
    }
    const double k = ScaleOf(state);
    ScratchCache scratch;
    PictureCache cache(scratch.Folder());
    cache.SetSource(p.Base, p.Masters);
    Graphics whole;
    if (MakeGraphicsForScale(p.Base, p.Masters, k, whole)) {
        state.SkipWithError("a master failed");
        return;
    }
    cache.BeginSet(p.Base, k, whole);
    cache.FinishSet(p.Base, whole);
    for (auto _ : state) {
        Graphics out;
        if (!cache.Read(p.Base, k, GroupOfArg(state), out)) {
            state.SkipWithError("the kept set was not read");
            return;
        }
        benchmark::DoNotOptimize(out.SurfBackground.Pixels.data());
    }
}

void Arguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"later", "k"});
    for (int group = 0; group < 2; ++group)
        for (int k = 0; k < static_cast<int>(Scales.size()); ++k)
            b->Args({group, k});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(Made)->Apply(Arguments);
BENCHMARK(Kept)->Apply(Arguments);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();
