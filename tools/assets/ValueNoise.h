#pragma once
// Smooth deterministic noise for textures (felt, paper).
#include <cstdint>
#include <vector>

namespace corvane::assets {

class ValueNoise {
public:
    // A lattice of random values every `spacing` pixels covering width x height.
    ValueNoise(int width, int height, int spacing, std::uint64_t seed);

    // Smoothly interpolated value in [-1, 1].
    double at(double x, double y) const;

private:
    int spacing_;
    int columns_;
    int rows_;
    std::vector<double> lattice_;
};

} // namespace corvane::assets
