#pragma once
// The game's one random generator: seeded once, uniform floats in [0, 1).

#include "game/Services.h"

#include <cstdint>
#include <random>

namespace corvane {

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

    // The top 24 bits of a 32-bit draw fill a float's mantissa exactly, so
    // the result is never rounded up to 1.0.
    float Draw() override { return FloatFromBits(static_cast<std::uint32_t>(engine_())); }

    static constexpr float FloatFromBits(std::uint32_t bits)
    {
        return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
    }

private:
    std::mt19937 engine_;
};

} // namespace corvane
