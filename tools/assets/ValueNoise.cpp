/*
 * Fills a coarse grid with seeded random values and blends the four grid points around a position.
 * The grid is filled once, row by row, in the constructor, so the same size, spacing and seed give
 * the same texture.
 */
#include "tools/assets/ValueNoise.h"

#include "tools/assets/Prng.h"

#include <algorithm>
#include <cmath>

namespace corvane::assets {

namespace {

// The slope is zero at 0 and 1, which hides creases along the grid lines.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

} // namespace

ValueNoise::ValueNoise(int width, int height, int spacing, std::uint64_t seed)
    : spacing_(spacing), columns_(width / spacing + 2), rows_(height / spacing + 2),
      lattice_(static_cast<std::size_t>(columns_ * rows_))
{
    Prng prng(seed);
    for (double& v : lattice_)
        v = prng.noise();
}

double ValueNoise::at(double x, double y) const
{
    // Stopping short of the last column keeps ix + 1 inside the grid: width 100 at spacing 32
    // gives 5 columns, so ix is at most 3.
    const double gx = std::clamp(x / spacing_, 0.0, columns_ - 1.001);
    const double gy = std::clamp(y / spacing_, 0.0, rows_ - 1.001);
    const int ix = static_cast<int>(gx);
    const int iy = static_cast<int>(gy);
    const double fx = smooth(gx - ix);
    const double fy = smooth(gy - iy);
    const auto v = [this](int cx, int cy) { return lattice_[static_cast<std::size_t>(cy * columns_ + cx)]; };
    const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * fx;
    const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

} // namespace corvane::assets
