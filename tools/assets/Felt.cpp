#include "tools/assets/Felt.h"

#include "tools/assets/ValueNoise.h"

#include <algorithm>
#include <cmath>

namespace corvane::assets {

namespace {

constexpr double FeltRed = 22.0, FeltGreen = 96.0, FeltBlue = 58.0;

int channel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

} // namespace

void paintFelt(QImage& picture, std::uint64_t seed)
{
    const int w = picture.width(), h = picture.height();
    const ValueNoise broad(w, h, 90, seed + 1);
    const ValueNoise nap(w, h, 14, seed + 2);
    const ValueNoise fibre(w, h, 3, seed + 3);
    const double cx = w * 0.5, cy = h * 0.46;
    const double reach = std::hypot(cx, cy);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - cx, (y - cy) * 1.25) / reach;
            const double light = 1.18 - 0.5 * d * d;
            const double grain = 1.0 + 0.05 * broad.at(x, y) + 0.035 * nap.at(x, y) + 0.03 * fibre.at(x, y * 0.5);
            const double f = light * grain;
            line[x] = qRgb(channel(FeltRed * f), channel(FeltGreen * f), channel(FeltBlue * f));
        }
    }
}

} // namespace corvane::assets
