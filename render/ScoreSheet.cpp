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
    const int indent = GeometryOf(layout).Indent;
    LineText line;
    FormatHeaderRow(layout, game, line);
    WriteAt(gfx.FontSheet[0], state, game.SheetX - indent, game.SheetY, line.View());
    const int rows = std::clamp<int>(game.SheetRows, 0, MaxSheetRows);
    for (int k = 1; k <= rows; ++k) {
        FormatScoreRow(layout, game, k, line);
        WriteAt(gfx.FontSheet[static_cast<std::size_t>(k)], state, game.SheetX - indent,
                game.SheetY + k * game.SheetRowStep, line.View());
    }
    FormatTotalsRow(layout, game, line);
    WriteAt(gfx.FontSheet[TotalsFont], state, game.SheetTotalX - indent, game.SheetTotalY, line.View());
    WriteAt(gfx.FontSheet[ResultFont], state, game.SheetResultX - indent, game.SheetResultY, game.ResultText);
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
    BlitSprite(state, gfx.SurfBackground, WholeSurface, 0, 0, false);
    BlitSprite(state, gfx.SurfScorePage, WholeSurface, game.SheetPageX, game.SheetPageY, true);
    BlitSprite(state, gfx.SurfLineHorz, WholeSurface, game.SheetX - 50, game.SheetY + 23, true);
    if (game.Partnerships)
        BlitSprite(state, gfx.SurfLineVert, WholeSurface, game.SheetPageX + 180, game.SheetY - 30, true);
    BlitSprite(state, gfx.SurfLineHorz2, WholeSurface, game.SheetX - 50, SheetLowerRuleY(game), true);
    switch (LayoutOf(game)) {
    case SheetLayout::ThreePlayers: DrawScoreSheet3(game, gfx, state); break;
    case SheetLayout::Teams: DrawScoreSheetTeams(game, gfx, state); break;
    case SheetLayout::FourPlayers: DrawScoreSheet4(game, gfx, state); break;
    }
}

} // namespace corvane
