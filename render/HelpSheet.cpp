/*
 * Draws the score page and writes the help lines down it, choosing the font line by line and
 * placing both relative to the table layout.
 */
#include "render/HelpSheet.h"

#include "platform/Sprite.h"

namespace corvane {

HelpPlace HelpSheetPlace(const GameData& game)
{
    const TableLayout& at = game.Layout;
    // Right of the page's red margin, from under its title to its foot.
    return {at.SheetPageX + 60, at.SheetPageY + 62, 24};
}

void DrawHelpSheet(const GameData& game, Graphics& gfx, DrawState& state)
{
    const TableLayout& at = game.Layout;
    BlitSprite(state, gfx.SurfScorePage, {}, at.SheetPageX, at.SheetPageY, true);
    const HelpPlace place = HelpSheetPlace(game);
    int y = place.Y;
    for (const HelpLine& line : HelpLines) {
        clsDXBitmapFont& font = line.Heading ? gfx.FontDeluxe : gfx.FontHandParker;
        font.XPos = static_cast<float>(place.X);
        font.YPos = static_cast<float>(y);
        font.DrawText(state, line.Text, true);
        // Headings and plain lines take the same step; the nineteenth line starts 62 + 18 * 24 =
        // 494 below the page's top.
        y += place.Step;
    }
}

} // namespace corvane
