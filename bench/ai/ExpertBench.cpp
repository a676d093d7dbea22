// Time of one choice of the expert level, with 10, 5, 2 and 1 cards in hand,
// in the first position of a simulated match where a computer seat leads
// with that many (every card it holds may be played), or else follows; for
// three players, four and partnerships.

#include "ai/ComputerPlayer.h"
#include "ai/ExpertPlayer.h"
#include "tools/sim/Simulator.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace corvane;

// The game reaches the book's player through a plain function pointer, so
// the position it keeps is reached through this one.
struct Capture {
    const GameData* Game = nullptr;
    int HandCount = 0;
    std::unique_ptr<GameData> Kept;
    int16 Seat = 0;
    bool Leads = false;
};
Capture capture;

int16 KeepThenChoose(const SeatView& view)
{
    const bool leads = view.TableCount == 0;
    if (view.HandCount == capture.HandCount && (!capture.Kept || (leads && !capture.Leads))) {
        capture.Kept = std::make_unique<GameData>(*capture.Game);
        capture.Seat = view.Seat;
        capture.Leads = leads;
    }
    return ChooseCard(view);
}

// A position of a match from seed 3 in which a computer seat holds `cards`.
std::unique_ptr<GameData> LeadWith(int cards, int16 players, bool partnerships, int16& seat)
{
    sim::SimOptions o;
    o.Seed = 3;
    o.Players = players;
    o.Partnerships = partnerships;
    o.SleepWhenQuiet = true;
    auto simulator = std::make_unique<sim::Simulator>(o, nullptr);
    capture = {&simulator->Game(), cards, nullptr, 0, false};
    simulator->Game().Svc.ChooseCard = &KeepThenChoose;
    simulator->Start();
    simulator->Run();
    seat = capture.Seat;
    return std::move(capture.Kept);
}

void BM_ExpertChoice(benchmark::State& state)
{
    int16 seat = 0;
    const auto g = LeadWith(static_cast<int>(state.range(0)), static_cast<int16>(state.range(1)), state.range(2) != 0,
                            seat);
    if (!g) {
        state.SkipWithError("no such position in the match");
        return;
    }
    const SeatView view = SeatViewOf(*g, seat);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExpertCard(view, ExpertSeedOf(3)));
    }
}
BENCHMARK(BM_ExpertChoice)
    ->ArgNames({"cards", "players", "partners"})
    ->ArgsProduct({{10, 5, 2, 1}, {4}, {0, 1}})
    ->ArgsProduct({{10, 5, 2, 1}, {3}, {0}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
