#pragma once
// The computer seats at the expert level in the running game.

#include "ai/ExpertPlayer.h"
#include "game/Services.h"

#include <cstdint>

namespace corvane {

class ExpertOpponents final : public ExpertChoice {
public:
    explicit ExpertOpponents(std::uint64_t seed) : seed_(seed) {}
    std::int16_t ChooseCard(const SeatView& view) override { return ExpertCard(view, seed_); }

private:
    std::uint64_t seed_;
};

} // namespace corvane
