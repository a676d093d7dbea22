#include "app/TableScale.h"

#include "platform/ScaledBlit.h"
#include "render/HighlightFrame.h"
#include "resources/ScaledGraphics.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

TableSize TableSizeOf(const GameData& g)
{
    return {g.ScreenWidth, g.ScreenHeight, g.Layout.CardWidth, g.Layout.CardHeight};
}

namespace {

// Decoding the masters on several threads leaves large freed blocks in the
// threads' heaps; hand them back rather than keep them resident all game.
void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

double TableScaling::ScaleFor(std::int32_t outputWidth, std::int32_t outputHeight) const
{
    return ScaleForOutput(outputWidth, outputHeight, table_.Width, table_.Height);
}

void TableScaling::MakeAhead(double scale)
{
    aheadScale_ = scale;
    ahead_.reset();
    if (scale == 1.0 || !HasEveryMaster(masters_))
        return;
    Graphics made;
    const std::optional<MasterFailure> failure = MakeGraphicsForScale(base_, masters_, scale, made);
    NoteFailure(failure);
    if (!failure)
        ahead_ = std::move(made);
}

bool TableScaling::UseMadeAhead(std::int32_t outputWidth, std::int32_t outputHeight, Graphics& gfx, DrawState& draw)
{
    const double scale = ScaleFor(outputWidth, outputHeight);
    std::optional<Graphics> made = std::move(ahead_);
    ahead_.reset();
    if (!made || scale != aheadScale_)
        return false;
    DropPending();
    asked_ = scale;
    TakeIntoUse(std::move(*made), scale, gfx, draw);
    return true;
}

void TableScaling::MakeNow(std::int32_t outputWidth, std::int32_t outputHeight, Graphics& gfx, DrawState& draw)
{
    DropPending();
    UseScale(ScaleFor(outputWidth, outputHeight), gfx, draw);
}

bool TableScaling::FollowOutput(std::int32_t outputWidth, std::int32_t outputHeight, Graphics& gfx, DrawState& draw)
{
    bool changed = false;
    if (Making() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        std::optional<Graphics> made = pending_.get();
        // A master that cannot be decoded leaves the table as it was.
        if (made) {
            TakeIntoUse(std::move(*made), pendingScale_, gfx, draw);
            changed = true;
        } else {
            ReturnFreedMemory();
        }
    }
    if (scale_ == 0) {
        MakeNow(outputWidth, outputHeight, gfx, draw);
        return true;
    }
    const double scale = ScaleFor(outputWidth, outputHeight);
    if (scale == asked_ || Making())
        return changed;
    if (scale == 1.0 || !HasEveryMaster(masters_)) {
        UseScale(scale, gfx, draw);
        return true;
    }
    asked_ = scale;
    StartMaking(scale);
    return changed;
}

void TableScaling::DropPending()
{
    if (pending_.valid())
        pending_.get();
}

void TableScaling::Release()
{
    DropPending();
    ahead_.reset();
    base_ = {};
    masters_ = {};
    scale_ = 0;
    asked_ = 0;
}

void TableScaling::StartMaking(double scale)
{
    pendingScale_ = scale;
    pending_ = std::async(std::launch::async, [this, scale] {
        std::optional<Graphics> made(std::in_place);
        const std::optional<MasterFailure> failure = MakeGraphicsForScale(base_, masters_, scale, *made);
        NoteFailure(failure);
        if (failure)
            made.reset();
        return made;
    });
}

void TableScaling::UseScale(double scale, Graphics& gfx, DrawState& draw)
{
    asked_ = scale;
    // An archive without masters plays at 1, stretched.
    if (scale != 1.0 && HasEveryMaster(masters_)) {
        Graphics made;
        const std::optional<MasterFailure> failure = MakeGraphicsForScale(base_, masters_, scale, made);
        NoteFailure(failure);
        if (!failure) {
            TakeIntoUse(std::move(made), scale, gfx, draw);
            return;
        }
    }
    TakeIntoUse(base_, 1.0, gfx, draw);
}

void TableScaling::NoteFailure(const std::optional<MasterFailure>& failure)
{
    if (!failure)
        return;
    const std::lock_guard<std::mutex> lock(failureLock_);
    if (!failure_)
        failure_ = failure;
}

std::optional<std::string> TableScaling::TakeMasterFailure()
{
    const std::lock_guard<std::mutex> lock(failureLock_);
    if (!failure_ || failureSaid_)
        return std::nullopt;
    failureSaid_ = true;
    return "the large picture " + failure_->Master + " cannot be used (" + failure_->Why +
           "); the table is drawn at scale 1";
}

void TableScaling::TakeIntoUse(Graphics made, double scale, Graphics& gfx, DrawState& draw)
{
    gfx = std::move(made);
    gfx.SurfHighlight = MakeHighlightFrame(table_.CardWidth, table_.CardHeight, scale);
    SetDrawScale(draw, scale, table_.Width, table_.Height);
    scale_ = scale;
    ReturnFreedMemory();
}

} // namespace corvane
