#pragma once
// The scale the table is drawn at: the largest that fits the display's
// output with the aspect kept, so the picture is shown pixel for pixel. When
// it changes (start, resize, full screen switch) the pictures are made again
// from the masters kept in memory.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/Graphics.h"
#include "resources/MasterPictures.h"
#include "resources/PictureCache.h"
#include "resources/ScaledGraphics.h"

#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace corvane {

inline constexpr double MinTableScale = 0.5;
inline constexpr double MaxTableScale = 4.0; // the masters' own size

// min(outputWidth / tableWidth, outputHeight / tableHeight), kept within
// MinTableScale..MaxTableScale; 1 for an output of no size.
double ScaleForOutput(std::int32_t outputWidth, std::int32_t outputHeight, std::int32_t tableWidth,
                      std::int32_t tableHeight);

// Makes every large block (a decoded master, a picture, the back buffer) a
// mapping of its own, given back when it is freed. Called once, before any
// picture is made.
void KeepLargeBlocksOutOfTheHeaps();

// What the scaling reads of the layout, in table coordinates.
struct TableSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t CardWidth = 0; // the keyboard's card frame is made for it
    std::int32_t CardHeight = 0;
};

TableSize TableSizeOf(const GameData& g);

// The pictures the table is drawn with, made for the scale the output asks
// for from the scale-1 set and the masters it keeps. The first scale is made
// at once; a later one on other threads while the table is still drawn (and
// stretched) at the old scale.
class TableScaling {
public:
    TableScaling() = default;
    // The threads making a scale read this object.
    TableScaling(const TableScaling&) = delete;
    TableScaling& operator=(const TableScaling&) = delete;

    void SetTable(const TableSize& table) { table_ = table; }
    double ScaleFor(std::int32_t outputWidth, std::int32_t outputHeight) const;

    // Every scale is made from these: filled by the start before the first
    // scale is made, and changed only after DropPending.
    Graphics& Base() { return base_; }
    MasterPictures& Masters() { return masters_; }
    bool HasBase() const { return !base_.SurfBackground.Pixels.empty(); }

    // What the drawn pictures are made for; 0 before the first.
    double Scale() const { return scale_; }
    // Whether pictures for a new scale are being made.
    bool Making() const { return pending_.valid(); }

    // The set made ahead is read from there when it was kept by an earlier
    // start, else kept there once made.
    void UseCache(PictureCache cache) { cache_ = std::move(cache); }

    // Makes the pictures the first frames show for scale, with the faces of
    // these cards, for UseMadeAhead: at the start, before the display is
    // open, for the scale it is expected to ask for.
    void MakeAhead(double scale, std::span<const std::int16_t> faces = {});
    // Takes the pictures made ahead into use when the output asks for their
    // scale; returns whether it did. They are let go either way; the rest of
    // the set comes with TakeLater.
    bool UseMadeAhead(std::int32_t outputWidth, std::int32_t outputHeight, Graphics& gfx, DrawState& draw);
    // While the rest of the set is awaited: the faces of these cards that gfx
    // lacks made at once into it.
    void MakeFaces(std::span<const std::int16_t> cards, Graphics& gfx);
    // Whether the set made ahead was read from the cache.
    bool AheadFromCache() const { return aheadFromCache_; }
    // Whether the pictures in use still wait for the rest of their set.
    bool AwaitingLater() const { return awaitingLater_; }
    // The rest of the set made ahead: its making started on other threads
    // when start is set, moved into gfx once made, or made and moved at once
    // when wait is set (for a frame that shows a face or the score sheet).
    // Returns whether the whole picture changed: a master of the rest that
    // fails gives the scale-1 set, as it would at any scale.
    bool TakeLater(Graphics& gfx, DrawState& draw, bool start, bool wait);

    // The scale the output asks for now, made at once: the first time, and
    // after a display loss. Pictures being made are dropped.
    void MakeNow(std::int32_t outputWidth, std::int32_t outputHeight, Graphics& gfx, DrawState& draw);

    // The scale the output asks for now, made when it differs from the last
    // one asked for: on other threads, taken into use by the first call after
    // they are done (at once the first time, and at 1 or without every
    // master). Returns whether the pictures changed.
    bool FollowOutput(std::int32_t outputWidth, std::int32_t outputHeight, Graphics& gfx, DrawState& draw);

    // Waits for pictures still being made (for a new scale, or the rest of
    // the set made ahead) and drops them.
    void DropPending();

    // Lets go of every picture and master it holds.
    void Release();

    // The first master that failed, in the game's words, the first time it
    // is asked for; nothing after that, or while none has failed.
    std::optional<std::string> TakeMasterFailure();

private:
    void DropLater();
    // Called from the threads that make a scale.
    void NoteFailure(const std::optional<MasterFailure>& failure);

    void StartMaking(double scale);
    // At 1, without every master or when one fails: the scale-1 set.
    void UseScale(double scale, Graphics& gfx, DrawState& draw);
    // restAwaited: made has only the first group, whose rest TakeLater brings.
    void TakeIntoUse(Graphics made, double scale, Graphics& gfx, DrawState& draw, bool restAwaited = false);

    TableSize table_;
    std::mutex failureLock_;
    std::optional<MasterFailure> failure_;
    bool failureSaid_ = false;
    Graphics base_;
    MasterPictures masters_;
    double scale_ = 0;
    double asked_ = 0; // the scale last asked for (scale_ may have fallen back to 1)
    double aheadScale_ = 1;
    std::optional<Graphics> ahead_; // none at 1, without every master, or when one failed
    double pendingScale_ = 0;
    bool awaitingLater_ = false; // the set in use has only the first group
    bool aheadFromCache_ = false;
    PictureCache cache_;
    // Last, so that they are waited for before what they read goes; none
    // when a master failed.
    std::future<std::optional<Graphics>> pending_;
    std::future<std::optional<Graphics>> later_; // the rest of the set made ahead
};

} // namespace corvane
