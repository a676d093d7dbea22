/*
 * Shrinks an RGBA picture in two passes that share one kind of table. MapAxis works out, for each
 * axis, which source pixels a result pixel covers and with what shares. ShrinkByArea then shrinks
 * each source row it needs across, and adds the rows up by their shares down the other axis.
 * Values stay floats until the end, so rounding happens once per byte.
 */
#include "platform/AreaShrink.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace corvane {
namespace {

// The source pixels one result pixel covers along an axis, with their shares
// of it (summing to 1).
struct Span {
    int First = 0;
    int Count = 0;
    std::size_t Weights = 0; // index of the first share
};

struct AxisMap {
    std::vector<Span> Spans;
    std::vector<float> Shares;
};

// Shrinking 5 pixels to 2 gives a step of 2.5. Result pixel 0 covers 0 to 2.5, so source pixels 0,
// 1 and 2 with shares 0.4, 0.4 and 0.2; pixel 1 covers 2.5 to 5, so pixels 2, 3 and 4 with 0.2,
// 0.4 and 0.4. Pixel 2 belongs to both.
AxisMap MapAxis(int from, int to)
{
    AxisMap map;
    map.Spans.resize(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step;
        const double end = std::min<double>(from, (i + 1) * step);
        const int first = static_cast<int>(std::floor(begin));
        // The end is exclusive: an end of exactly 5 makes pixel 4 the last one. The min keeps the
        // index inside the source.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        Span& span = map.Spans[static_cast<std::size_t>(i)];
        span = {first, last - first + 1, map.Shares.size()};
        for (int j = first; j <= last; ++j) {
            const double covered = std::min<double>(end, j + 1) - std::max<double>(begin, j);
            map.Shares.push_back(static_cast<float>(covered / (end - begin)));
        }
    }
    return map;
}

void ShrinkRow(const std::uint8_t* row, const AxisMap& across, std::vector<float>& out)
{
    float* to = out.data();
    for (const Span& span : across.Spans) {
        float sum[4] = {0, 0, 0, 0};
        const float* share = &across.Shares[span.Weights];
        const std::uint8_t* from = row + static_cast<std::ptrdiff_t>(span.First) * 4;
        for (int j = 0; j < span.Count; ++j, from += 4)
            for (int c = 0; c < 4; ++c)
                sum[c] += share[j] * from[c];
        for (int c = 0; c < 4; ++c)
            *to++ = sum[c];
    }
}

} // namespace

std::vector<std::uint8_t> ShrinkByArea(std::span<const std::uint8_t> rgba, int fromWidth, int fromHeight, int width,
                                       int height)
{
    // Besides sizes of zero or less, a buffer too short for the stated source size gives an empty
    // result, so the row pointers below stay inside rgba.
    if (width <= 0 || height <= 0 || fromWidth <= 0 || fromHeight <= 0 ||
        rgba.size() < static_cast<std::size_t>(fromWidth) * static_cast<std::size_t>(fromHeight) * 4)
        return {};
    const AxisMap across = MapAxis(fromWidth, width);
    const AxisMap down = MapAxis(fromHeight, height);
    const std::size_t rowFloats = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out(rowFloats * static_cast<std::size_t>(height));
    std::vector<float> shrunk(rowFloats);
    std::vector<float> sum(rowFloats);
    int shrunkRow = -1; // neighbouring result rows share a source row: shrunk once
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& span = down.Spans[static_cast<std::size_t>(y)];
        for (int j = 0; j < span.Count; ++j) {
            const int row = span.First + j;
            // Source rows are visited in order and only the last row of one span can return as the
            // first of the next, so remembering a single row is enough. The start value -1 matches
            // no row.
            if (row != shrunkRow) {
                ShrinkRow(rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(fromWidth) * 4,
                          across, shrunk);
                shrunkRow = row;
            }
            const float share = down.Shares[span.Weights + static_cast<std::size_t>(j)];
            for (std::size_t i = 0; i < rowFloats; ++i)
                sum[i] += share * shrunk[i];
        }
        std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * rowFloats;
        for (std::size_t i = 0; i < rowFloats; ++i)
            to[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[i]), 0L, 255L));
    }
    return out;
}

} // namespace corvane
