#include "app/TableFrame.h"

#include "app/FrameDamage.h"
#include "game/CardHighlight.h"
#include "platform/Sprite.h"
#include "render/CommandMarks.h"
#include "render/HelpSheet.h"
#include "render/HighlightFrame.h"
#include "render/PausedMark.h"

namespace corvane {

namespace {

// The time of day a picture key holds.
class KeyTime final : public LocalTimeSource {
public:
    explicit KeyTime(const PictureKey& key) : time_{key.ClockHour, key.ClockMinute} {}
    ClockTime Now() const override { return time_; }

private:
    ClockTime time_;
};

} // namespace

void DrawFramePicture(const GameData& g, Graphics& gfx, DrawState& draw, const TableClock& clock, int32 mouseX,
                      int32 mouseY)
{
    BlitSprite(draw, gfx.SurfBackground, {}, 0, 0, false);
    // A whole-surface blit that does not fit the clip rectangle draws
    // nothing: the page is far wider than the 20 pixels left at x = 780.
    BlitSprite(draw, gfx.SurfScorePage, {}, ScorePageCornerX, ScorePageCornerY, true);
    DrawTable(g, gfx, draw, clock);
    DrawHighlightFrame(g, gfx, draw, HighlightedSlot(g));
    if (!g.SoundOn)
        DrawSoundOffMark(g, gfx, draw);
    if (g.HelpShown)
        DrawHelpSheet(g, gfx, draw);
    else if (g.Paused)
        DrawPausedMark(g, gfx, draw);
    if (g.NewMatchAsked)
        DrawNewMatchQuestion(g, gfx, draw);
    DrawMouseCursor(draw, gfx.SurfMouse, PointerHotSpot, PointerHotSpot, PointerSize, PointerSize, true, mouseX,
                    mouseY);
}

void DrawFramePictureIn(const GameData& g, Graphics& gfx, DrawState& draw, const TableClock& clock, int32 mouseX,
                        int32 mouseY, std::span<const PixelRect> rects)
{
    const PixelRect* const before = draw.PixelClip;
    for (const PixelRect& r : rects) {
        draw.PixelClip = &r;
        DrawFramePicture(g, gfx, draw, clock, mouseX, mouseY);
    }
    draw.PixelClip = before;
}

std::span<const PixelRect> DrawChangedPicture(const GameData& g, Graphics& gfx, DrawState& draw,
                                              const ClockFormat& format, const PictureKey* shown,
                                              const PictureKey& next, ChangedDrawing& drawing)
{
    const KeyTime time(next);
    const TableClock clock{&time, format};
    ChangedRects& changes = drawing.Changes;
    changes.Reset(g.ScreenWidth, g.ScreenHeight);
    if (shown != nullptr)
        AddFrameChanges(*shown, next, g, gfx, clock, changes);
    else
        changes.AddWhole();
    const std::span<const PixelRect> rects =
        changes.InPixels(draw.Scale, draw.BackBuffer.Width, draw.BackBuffer.Height);
    if (rects.empty())
        return rects;
    // The blits placed once, then drawn inside each rectangle.
    FrameBlits& blits = drawing.Blits;
    if (shown == nullptr)
        blits.Forget();
    blits.Clear();
    BlitRecorder* const recorder = draw.Recorder;
    draw.Recorder = &blits;
    draw.Draws = false;
    DrawFramePicture(g, gfx, draw, clock, next.MouseX, next.MouseY);
    draw.Draws = true;
    draw.Recorder = recorder;
    if (blits.Overflowed()) {
        DrawFramePictureIn(g, gfx, draw, clock, next.MouseX, next.MouseY, rects);
        return rects;
    }
    for (const PixelRect& r : rects)
        blits.DrawInside(draw.BackBuffer, r);
    return rects;
}

} // namespace corvane
