// Speed of the simulator: frames of the real game per second, and whole
// matches per second with the clock moving a second per frame.

#include "tools/sim/Simulator.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

namespace {

using corvane::sim::SimOptions;
using corvane::sim::SimStatus;
using corvane::sim::Simulator;

// Reads the benchmark's arguments in the order they are registered below: the player count, then 0
// or 1 for partnerships.
SimOptions Options(const benchmark::State& state, std::uint32_t msPerFrame)
{
    SimOptions o;
    o.Seed = 1;
    o.Players = static_cast<corvane::int16>(state.range(0));
    o.Partnerships = state.range(1) != 0;
    o.MsPerFrame = msPerFrame;
    return o;
}

void BM_Frames(benchmark::State& state)
{
    SimOptions options = Options(state, 16);
    // A match limit this high is out of reach, so the simulator does not run out of matches while
    // frames are being timed.
    options.Matches = std::numeric_limits<int>::max();
    // One simulator serves all iterations, which keeps its construction and start out of the time;
    // each iteration is a single step further into play.
    auto sim = std::make_unique<Simulator>(options, nullptr);
    sim->Start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sim->Step());
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frames)->ArgNames({"players", "partners"})->Args({4, 0})->Args({3, 0})->Args({4, 1});

void BM_MatchesAt1000MsPerFrame(benchmark::State& state)
{
    const SimOptions options = Options(state, 1000);
    std::int64_t frames = 0;
    std::uint32_t seed = 1;
    // Every iteration plays a new match with the next seed, 1, 2, 3 and so on, and its time
    // includes building and starting the simulator.
    for (auto _ : state) {
        SimOptions o = options;
        o.Seed = seed++;
        auto sim = std::make_unique<Simulator>(o, nullptr);
        sim->Start();
        if (sim->Run() != SimStatus::Finished) {
            state.SkipWithError("a match did not finish");
            break;
        }
        frames += sim->Summary().Frames;
    }
    state.counters["matches_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
    // A plain average, not a rate: matches of 300, 330 and 360 frames give 330.
    state.counters["frames_per_match"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MatchesAt1000MsPerFrame)
    ->ArgNames({"players", "partners"})
    ->Args({4, 0})
    ->Args({3, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
