#include "app/TableScale.h"

#include "platform/ScaledBlit.h"
#include "render/HighlightFrame.h"
#include "resources/ScaledGraphics.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <vector>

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

void KeepLargeBlocksOutOfTheHeaps()
{
    // Left to itself glibc raises its mapping threshold past each large block
    // freed, up to 32 MiB: the buffers of the masters decoded after that come
    // from the threads' heaps and stay resident once freed (at 3840x2160 about
    // 35 MiB all game, which malloc_trim does not get back).
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

namespace {

// Decoding the masters on several threads leaves freed blocks in the
// threads' heaps; hand them back rather than keep them resident all game.
void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The faces of the cards that gfx lacks, made for scale into it; the master
// that failed, if one did.
std::optional<MasterFailure> MakeMissingFaces(const Graphics& base, const MasterPictures& masters, double scale,
                                              std::span<const std::int16_t> cards, Graphics& gfx)
{
    std::vector<std::int16_t> missing;
    for (const std::int16_t card : cards)
        if (card >= 0 && static_cast<std::size_t>(card) < gfx.SurfCard.size() &&
            gfx.SurfCard[static_cast<std::size_t>(card)].Pixels.empty())
            missing.push_back(card);
    if (missing.empty())
        return std::nullopt;
    Graphics made;
    // On a failure the rest fails too, and then gives the scale-1 set.
    if (auto failure = MakeGraphicsForScale(base, masters, scale, made, FacesOf(missing)))
        return failure;
    for (const std::int16_t card : missing)
        gfx.SurfCard[static_cast<std::size_t>(card)] = std::move(made.SurfCard[static_cast<std::size_t>(card)]);
    return std::nullopt;
}

} // namespace

double TableScaling::ScaleFor(std::int32_t outputWidth, std::int32_t outputHeight) const
{
    return ScaleForOutput(outputWidth, outputHeight, table_.Width, table_.Height);
}

void TableScaling::MakeAhead(double scale, std::span<const std::int16_t> faces)
{
    aheadScale_ = scale;
    ahead_.reset();
    if (scale == 1.0 || !HasEveryMaster(masters_))
        return;
    Graphics made;
    cache_.SetSource(base_, masters_);
    aheadFromCache_ = cache_.Read(base_, scale, PictureGroup::First, made);
    if (!aheadFromCache_) {
        const std::optional<MasterFailure> failure =
            MakeGraphicsForScale(base_, masters_, scale, made, GroupOf(PictureGroup::First));
        NoteFailure(failure);
        if (failure)
            return;
        cache_.BeginSet(base_, scale, made);
    }
    // Not kept with the first group: they are the rest's, and another hand
    // opens with others.
    NoteFailure(MakeMissingFaces(base_, masters_, scale, faces, made));
    ahead_ = std::move(made);
}

bool TableScaling::UseMadeAhead(std::int32_t outputWidth, std::int32_t outputHeight, Graphics& gfx, DrawState& draw)
{
    const double scale = ScaleFor(outputWidth, outputHeight);
    std::optional<Graphics> made = std::move(ahead_);
    ahead_.reset();
    if (!made || scale != aheadScale_)
        return false;
    if (pending_.valid()) // the set being written is the one taken into use
        pending_.get();
    asked_ = scale;
    TakeIntoUse(std::move(*made), scale, gfx, draw, true);
    return true;
}

void TableScaling::MakeFaces(std::span<const std::int16_t> cards, Graphics& gfx)
{
    if (awaitingLater_)
        NoteFailure(MakeMissingFaces(base_, masters_, scale_, cards, gfx));
}

bool TableScaling::TakeLater(Graphics& gfx, DrawState& draw, bool start, bool wait)
{
    if (!awaitingLater_)
        return false;
    if (!later_.valid()) {
        if (!start && !wait)
            return false;
        later_ = std::async(std::launch::async, [this, scale = scale_] {
            std::optional<Graphics> rest(std::in_place);
            if (aheadFromCache_) {
                if (cache_.Read(base_, scale, PictureGroup::Later, *rest))
                    return rest;
                cache_.Forget(scale); // damaged: the next start makes it anew
            }
            const std::optional<MasterFailure> failure = MakeGraphicsForScale(
                base_, masters_, scale, *rest, GroupOf(PictureGroup::Later), MakingThreads::LeaveOne);
            NoteFailure(failure);
            if (failure) {
                cache_.DropSet();
                rest.reset();
                return rest;
            }
            cache_.FinishSet(base_, *rest);
            return rest;
        });
    }
    if (!wait && later_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    std::optional<Graphics> rest = later_.get();
    awaitingLater_ = false;
    if (!rest) {
        TakeIntoUse(base_, 1.0, gfx, draw);
        return true;
    }
    MoveGroup(PictureGroup::Later, *rest, gfx);
    ReturnFreedMemory();
    return false;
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
    DropLater();
}

void TableScaling::DropLater()
{
    if (later_.valid())
        later_.get();
    awaitingLater_ = false;
    cache_.DropSet(); // a set whose rest was never made is not kept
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

void TableScaling::TakeIntoUse(Graphics made, double scale, Graphics& gfx, DrawState& draw, bool restAwaited)
{
    // A whole set: the rest of one made ahead is no longer wanted.
    if (!restAwaited)
        DropLater();
    awaitingLater_ = restAwaited;
    gfx = std::move(made);
    gfx.SurfHighlight = MakeHighlightFrame(table_.CardWidth, table_.CardHeight, scale);
    SetDrawScale(draw, scale, table_.Width, table_.Height);
    scale_ = scale;
    ReturnFreedMemory();
}

} // namespace corvane
