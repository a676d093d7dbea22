#pragma once
// A game with a seeded random source, a fake clock and a silent sound board,
// for tests, the simulator and the benchmarks.

#include "game/GameData.h"
#include "game/SeededRandom.h"
#include "game/fakes/FakeClock.h"
#include "game/fakes/RecordingSoundBoard.h"
#include "headless/ExpertSeats.h"

#include <cstdint>
#include <memory>

namespace corvane {

struct GameOptions {
    std::uint32_t Seed = 1;
    int16 PlayerCount = 4;
    bool Partnerships = false;
    bool SlowAnimation = false;
    std::uint32_t StartTick = 0;
    SeatLevels Levels{};
};

class HeadlessGame {
public:
    explicit HeadlessGame(const GameOptions& options);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The start-up's game steps in their order: names, then the first hand.
    // The card tables and the layout are built with the game.
    void Start();

    GameData g;
    SeededRandom Random;
    FakeClock Clock;
    RecordingSoundBoard Sound;
    // Only when some seat plays at the expert level; its seed comes from the
    // game's.
    std::unique_ptr<ExpertSeats> Expert;
};

} // namespace corvane
