#pragma once
// The moments of a game the golden frames show, from fixed seeds, and the
// simulator run that reaches one.

#include "game/CardMotion.h"
#include "tools/sim/Simulator.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

namespace corvane::test {

using Reached = std::function<bool(const sim::Simulator&)>;

struct Scene {
    std::string_view Name;
    std::uint32_t Seed;
    int16 Players;
    bool Partnerships;
    // The first frame after which this holds is the one compared.
    Reached Until;
    StateId Shows;
};

inline void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.Name; }

inline bool DealHalfDone(const sim::Simulator& s) { return s.Summary().Frames == 215; }

inline bool SecondTrickOnTheTable(const sim::Simulator& s)
{
    const GameData& g = s.Game();
    return s.Summary().Tricks == 2 && g.TableCount == g.PlayerCount && !AnyCardMoving(g);
}

inline bool TenthHandScored(const sim::Simulator& s)
{
    return s.Summary().Hands == 10 && s.Game().GameState == StateId::EndOfMatch;
}

inline const Scene Scenes[] = {
    {"deal-in-progress", 1, 4, false, DealHalfDone, StateId::DealingCards},
    {"trick-on-the-table", 1, 4, false, SecondTrickOnTheTable, StateId::Paused},
    {"sheet-3-players", 2, 3, false, TenthHandScored, StateId::EndOfMatch},
    {"sheet-4-players", 3, 4, false, TenthHandScored, StateId::EndOfMatch},
    {"sheet-partnerships", 4, 4, true, TenthHandScored, StateId::EndOfMatch},
};

// The game of a scene played until its moment; null if it ended before.
inline std::unique_ptr<sim::Simulator> PlayUntil(const Scene& scene)
{
    sim::SimOptions options;
    options.Seed = scene.Seed;
    options.Players = scene.Players;
    options.Partnerships = scene.Partnerships;
    auto simulator = std::make_unique<sim::Simulator>(options, nullptr);
    simulator->Start();
    sim::SimStatus status = sim::SimStatus::Running;
    while (!scene.Until(*simulator)) {
        if (status != sim::SimStatus::Running)
            return nullptr;
        status = simulator->Step();
    }
    return simulator;
}

} // namespace corvane::test
