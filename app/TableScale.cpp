#include "app/TableScale.h"

#include "platform/ScaledBlit.h"
#include "resources/ScaledGraphics.h"

#include <algorithm>

namespace corvane {

double ScaleForOutput(std::int32_t outputWidth, std::int32_t outputHeight, std::int32_t tableWidth,
                      std::int32_t tableHeight)
{
    if (outputWidth <= 0 || outputHeight <= 0 || tableWidth <= 0 || tableHeight <= 0)
        return 1.0;
    const double k = std::min(static_cast<double>(outputWidth) / tableWidth,
                              static_cast<double>(outputHeight) / tableHeight);
    return std::clamp(k, MinTableScale, MaxTableScale);
}

bool FollowOutputScale(const GameData& g, std::int32_t outputWidth, std::int32_t outputHeight, TableScaling& scaling,
                       Graphics& gfx, DrawState& draw)
{
    const double scale = ScaleForOutput(outputWidth, outputHeight, g.ScreenWidth, g.ScreenHeight);
    if (scaling.Scale != 0 && scale == scaling.Asked)
        return false;
    // A master that cannot be decoded leaves the table at 1: still playable.
    UseTableScale(g, scaling, scale, gfx, draw);
    return true;
}

std::optional<std::string> UseTableScale(const GameData& g, TableScaling& scaling, double scale, Graphics& gfx,
                                         DrawState& draw)
{
    std::optional<std::string> failure;
    scaling.Asked = scale;
    if (scale != 1.0 && !HasEveryMaster(g, scaling.Masters))
        scale = 1.0; // an archive without masters plays at 1, stretched
    if (scale != 1.0) {
        Graphics made;
        failure = MakeGraphicsForScale(g, scaling.Base, scaling.Masters, scale, made);
        if (failure)
            scale = 1.0;
        else
            gfx = std::move(made);
    }
    if (scale == 1.0)
        gfx = scaling.Base;
    SetDrawScale(draw, scale, g.ScreenWidth, g.ScreenHeight);
    scaling.Scale = scale;
    return failure;
}

} // namespace corvane
