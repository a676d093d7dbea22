#include "render/ScoreSheet.h"

#include "platform/Sprite.h"
#include "render/ScoreSheetText.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr BlitRect WholeSurface{};
constexpr std::size_t TotalsFont = 9;
constexpr std::size_t ResultFont = 10;
constexpr int MaxSheetRows = 10; // one row per hand of a match

void WriteAt(clsDXBitmapFont& font, DrawState& state, int x, int y, std::string_view text)
{
    font.XPos = static_cast<float>(x);
    font.YPos = static_cast<float>(y);
    font.DrawText(state, text, true);
}

void DrawRows(SheetLayout layout, const GameData& game, Graphics& gfx, DrawState& state)
{
    const TableLayout& at = game.Layout;
    const int indent = GeometryOf(layout).Indent;
    LineText line;
    FormatHeaderRow(layout, game, line);
    WriteAt(gfx.FontSheet[0], state, at.SheetX - indent, at.SheetY, line.View());
    const int rows = std::clamp<int>(game.SheetRows, 0, MaxSheetRows);
    for (int k = 1; k <= rows; ++k) {
        FormatScoreRow(layout, game, k, line);
        WriteAt(gfx.FontSheet[static_cast<std::size_t>(k)], state, at.SheetX - indent, at.SheetY + k * at.SheetRowStep,
                line.View());
    }
    FormatTotalsRow(layout, game, line);
    WriteAt(gfx.FontSheet[TotalsFont], state, at.SheetTotalX - indent, at.SheetTotalY, line.View());
    WriteAt(gfx.FontSheet[ResultFont], state, at.SheetResultX - indent, at.SheetResultY, game.ResultText);
}

} // namespace

void DrawScoreSheet3(const GameData& game, Graphics& gfx, DrawState& state)
{
    DrawRows(SheetLayout::ThreePlayers, game, gfx, state);
}

void DrawScoreSheetTeams(const GameData& game, Graphics& gfx, DrawState& state)
{
    DrawRows(SheetLayout::Teams, game, gfx, state);
}

void DrawScoreSheet4(const GameData& game, Graphics& gfx, DrawState& state)
{
    DrawRows(SheetLayout::FourPlayers, game, gfx, state);
}

void DrawScoreSheet(const GameData& game, Graphics& gfx, DrawState& state)
{
    const TableLayout& at = game.Layout;
    BlitSprite(state, gfx.SurfBackground, WholeSurface, 0, 0, false);
    BlitSprite(state, gfx.SurfScorePage, WholeSurface, at.SheetPageX, at.SheetPageY, true);
    BlitSprite(state, gfx.SurfLineHorz, WholeSurface, at.SheetX - 50, at.SheetY + 23, true);
    if (game.Partnerships)
        BlitSprite(state, gfx.SurfLineVert, WholeSurface, at.SheetPageX + 180, at.SheetY - 30, true);
    BlitSprite(state, gfx.SurfLineHorz2, WholeSurface, at.SheetX - 50, SheetLowerRuleY(game), true);
    switch (LayoutOf(game)) {
    case SheetLayout::ThreePlayers: DrawScoreSheet3(game, gfx, state); break;
    case SheetLayout::Teams: DrawScoreSheetTeams(game, gfx, state); break;
    case SheetLayout::FourPlayers: DrawScoreSheet4(game, gfx, state); break;
    }
}

} // namespace corvane
