#pragma once
// A small seeded generator of our own (SplitMix64), so that every run with the
// same seed yields the same pictures and sounds on every platform.
#include <cstdint>

namespace corvane::assets {

class Prng {
public:
    explicit constexpr Prng(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1), built from the top 53 bits.
    constexpr double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    constexpr double range(double low, double high) { return low + (high - low) * uniform(); }

    // Uniform in [-1, 1): white noise.
    constexpr double noise() { return 2.0 * uniform() - 1.0; }

private:
    std::uint64_t state_;
};

} // namespace corvane::assets
