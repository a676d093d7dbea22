/*
 * Centres the pause text on the screen from its character count and the font's cell size, then
 * draws it by moving the shared deluxe font's position, which stays moved afterwards.
 */
#include "render/PausedMark.h"

namespace corvane {

MarkPlace PausedMarkPlace(const GameData& game, int advance, int rowHeight)
{
    const int width = static_cast<int>(PausedText.size()) * advance;
    return {(game.ScreenWidth - width) / 2, (game.ScreenHeight - rowHeight) / 2};
}

void DrawPausedMark(const GameData& game, Graphics& gfx, DrawState& state)
{
    const MarkPlace at = PausedMarkPlace(game, gfx.FontDeluxe.Advance(), gfx.FontDeluxe.CellHeight());
    gfx.FontDeluxe.XPos = static_cast<float>(at.X);
    gfx.FontDeluxe.YPos = static_cast<float>(at.Y);
    gfx.FontDeluxe.DrawText(state, PausedText, true);
}

} // namespace corvane
