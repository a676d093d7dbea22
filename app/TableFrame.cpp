#include "app/TableFrame.h"

#include "game/CardHighlight.h"
#include "platform/Sprite.h"
#include "render/CommandMarks.h"
#include "render/HelpSheet.h"
#include "render/HighlightFrame.h"
#include "render/PausedMark.h"

namespace corvane {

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

} // namespace corvane
