#include "app/TableScale.h"

#include "platform/ScaledBlit.h"
#include "render/HighlightFrame.h"
#include "resources/ScaledGraphics.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>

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

namespace {

// Decoding the masters on several threads leaves large freed blocks in the
// threads' heaps; hand them back rather than keep them resident all game.
void ReturnFreedMemory() { malloc_trim(0); }

bool PendingReady(const PendingScale& pending)
{
    return pending.Made.valid() && pending.Made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The card file names are all the making reads of the game; a copy keeps the
// other threads away from the running game's data.
void StartPending(const GameData& g, TableScaling& scaling, double scale)
{
    auto names = std::make_shared<GameData>(g);
    scaling.Pending.Scale = scale;
    scaling.Pending.Made = std::async(std::launch::async, [names, &scaling, scale] {
        auto made = std::make_unique<Graphics>();
        if (MakeGraphicsForScale(*names, scaling.Base, scaling.Masters, scale, *made))
            made.reset();
        return made;
    });
}

} // namespace

void MakeAhead(const GameData& g, const TableScaling& scaling, MadeAhead& ahead)
{
    ahead.Made.reset();
    if (ahead.Scale == 1.0 || !HasEveryMaster(g, scaling.Masters))
        return;
    auto made = std::make_unique<Graphics>();
    if (!MakeGraphicsForScale(g, scaling.Base, scaling.Masters, ahead.Scale, *made))
        ahead.Made = std::move(made);
}

bool UseMadeAhead(const GameData& g, std::int32_t outputWidth, std::int32_t outputHeight, MadeAhead& ahead,
                  TableScaling& scaling, Graphics& gfx, DrawState& draw)
{
    const double scale = ScaleForOutput(outputWidth, outputHeight, g.ScreenWidth, g.ScreenHeight);
    std::unique_ptr<Graphics> made = std::move(ahead.Made);
    if (!made || scale != ahead.Scale)
        return false;
    DropPendingScale(scaling);
    gfx = std::move(*made);
    gfx.SurfHighlight = MakeHighlightFrame(g.CardWidth, g.CardHeight, scale);
    SetDrawScale(draw, scale, g.ScreenWidth, g.ScreenHeight);
    scaling.Scale = scale;
    scaling.Asked = scale;
    ReturnFreedMemory();
    return true;
}

void DropPendingScale(TableScaling& scaling)
{
    if (scaling.Pending.Made.valid())
        scaling.Pending.Made.get();
    scaling.Pending = {};
}

bool FollowOutputScale(const GameData& g, std::int32_t outputWidth, std::int32_t outputHeight, TableScaling& scaling,
                       Graphics& gfx, DrawState& draw)
{
    const double scale = ScaleForOutput(outputWidth, outputHeight, g.ScreenWidth, g.ScreenHeight);
    bool changed = false;
    if (PendingReady(scaling.Pending)) {
        const double made = scaling.Pending.Scale;
        std::unique_ptr<Graphics> pictures = scaling.Pending.Made.get();
        scaling.Pending = {};
        // A master that cannot be decoded leaves the table as it was.
        if (pictures) {
            gfx = std::move(*pictures);
            gfx.SurfHighlight = MakeHighlightFrame(g.CardWidth, g.CardHeight, made);
            SetDrawScale(draw, made, g.ScreenWidth, g.ScreenHeight);
            scaling.Scale = made;
            changed = true;
        }
        ReturnFreedMemory();
    }
    if (scaling.Scale == 0) {
        DropPendingScale(scaling);
        UseTableScale(g, scaling, scale, gfx, draw);
        ReturnFreedMemory();
        return true;
    }
    if (scale == scaling.Asked || scaling.Pending.Made.valid())
        return changed;
    scaling.Asked = scale;
    if (scale == 1.0 || !HasEveryMaster(g, scaling.Masters)) {
        UseTableScale(g, scaling, scale, gfx, draw);
        return true;
    }
    StartPending(g, scaling, scale);
    return changed;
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
        else {
            gfx = std::move(made);
            gfx.SurfHighlight = MakeHighlightFrame(g.CardWidth, g.CardHeight, scale);
        }
    }
    if (scale == 1.0)
        gfx = scaling.Base;
    SetDrawScale(draw, scale, g.ScreenWidth, g.ScreenHeight);
    scaling.Scale = scale;
    return failure;
}

} // namespace corvane
