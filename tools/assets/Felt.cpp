#include "tools/assets/Felt.h"

#include "tools/assets/ValueNoise.h"

#include <algorithm>
#include <cmath>

namespace corvane::assets {

namespace {

constexpr double FeltRed = 22.0, FeltGreen = 96.0, FeltBlue = 58.0;

int channel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

} // namespace

void paintFelt(QImage& picture, std::uint64_t seed, int scale)
{
    const double s = scale;
    const int w = picture.width() / scale, h = picture.height() / scale;
    const ValueNoise broad(w, h, 90, seed + 1);
    const ValueNoise nap(w, h, 14, seed + 2);
    const ValueNoise fibre(w, h, 3, seed + 3);
    const double cx = w * 0.5, cy = h * 0.46;
    const double reach = std::hypot(cx, cy);
    for (int py = 0; py < picture.height(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(py));
        const double y = (py + 0.5) / s - 0.5;
        for (int px = 0; px < picture.width(); ++px) {
            const double x = (px + 0.5) / s - 0.5;
            const double d = std::hypot(x - cx, (y - cy) * 1.25) / reach;
            const double light = 1.18 - 0.5 * d * d;
            const double grain = 1.0 + 0.05 * broad.at(x, y) + 0.035 * nap.at(x, y) + 0.03 * fibre.at(x, y * 0.5);
            const double f = light * grain;
            line[px] = qRgb(channel(FeltRed * f), channel(FeltGreen * f), channel(FeltBlue * f));
        }
    }
}

} // namespace corvane::assets
