/*
 * Paints the score sheet in layers, each over the one before: background, page, the rules, then
 * the rows of text. The layout that LayoutOf picks decides both how far the horizontal rules reach
 * and which row drawer runs, and all three drawers end in DrawRows. The sheet fonts carry their
 * own position, so WriteAt sets it before each text.
 */
#include "render/ScoreSheet.h"

#include "platform/ScaledBlit.h"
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

// One LineText serves all rows: each Format call clears it, so a row must be drawn before the next
// is formatted.
void DrawRows(SheetLayout layout, const GameData& game, Graphics& gfx, DrawState& state)
{
    const TableLayout& at = game.Layout;
    const int indent = GeometryOf(layout).Indent;
    LineText line;
    FormatHeaderRow(layout, game, line);
    WriteAt(gfx.FontSheet[0], state, at.SheetX - indent, at.SheetY, line.View());
    // The clamp keeps k within 1 to 10 whatever SheetRows holds. With 0 rows the header, totals
    // and result still appear.
    const int rows = std::clamp<int>(game.SheetRows, 0, MaxSheetRows);
    for (int k = 1; k <= rows; ++k) {
        FormatScoreRow(layout, game, k, line);
        WriteAt(gfx.FontSheet[static_cast<std::size_t>(k)], state, at.SheetX - indent, at.SheetY + k * at.SheetRowStep,
                line.View());
    }
    FormatTotalsRow(layout, game, line);
    WriteAt(gfx.FontSheet[TotalsFont], state, at.SheetTotalX - indent, at.SheetTotalY, line.View());
    WriteAt(gfx.FontSheet[ResultFont], state, at.SheetResultX - ResultIndent(layout), at.SheetResultY,
            game.ResultText);
}

// A rule longer than its picture: its left half, then as much of it up to its
// right end as the length asks, joined where the line runs at full weight.
void DrawRule(DrawState& state, const Surface& rule, RuleSpan span, int y)
{
    const int width = BaseWidthOf(rule);
    // A span no longer than the picture gets the whole picture at its own length; it is not cut
    // down to the span.
    if (span.Length <= width || width <= 0) {
        BlitSprite(state, rule, WholeSurface, span.X, y, true);
        return;
    }
    const int half = width / 2;
    // With a picture 300 wide and a span of 400, half is 150 and rest is 250: source columns 0 to
    // 150, then 50 to 300 drawn from x + 150, end at x + 400. The min stops the second piece at
    // one full picture, so half + width, here 450, is the longest rule possible.
    const int rest = std::min(span.Length - half, width);
    const int height = BaseHeightOf(rule);
    BlitSprite(state, rule, {0, 0, half, height}, span.X, y, true);
    BlitSprite(state, rule, {width - rest, 0, width, height}, span.X + half, y, true);
}

} // namespace

// Gives 60 for three players, 40 for teams and, by the min of 75 and 60, 60 for four.
int ResultIndent(SheetLayout layout)
{
    // Four players' rows start on the margin; the result starts where three
    // players' do, clear of it.
    return std::min(GeometryOf(layout).Indent, GeometryOf(SheetLayout::ThreePlayers).Indent);
}

RuleSpan SheetRuleSpan(const GameData& game, const Surface& rule, int advance)
{
    // Three players and teams take the picture's own width, so DrawRule draws it in one piece for
    // them.
    const RuleSpan plain{game.Layout.SheetX - 50, BaseWidthOf(rule)};
    if (LayoutOf(game) != SheetLayout::FourPlayers)
        return plain;
    // As far past the wider rows on both sides as three players' rule is.
    const SheetGeometry three = GeometryOf(SheetLayout::ThreePlayers);
    const SheetGeometry four = GeometryOf(SheetLayout::FourPlayers);
    const int wider = (four.Columns - three.Columns) * four.FieldWidth * advance;
    const int earlier = four.Indent - three.Indent;
    return {plain.X - earlier, plain.Length + earlier + wider};
}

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
    // Both horizontal rules share this one span, so their ends line up.
    const RuleSpan span = SheetRuleSpan(game, gfx.SurfLineHorz, gfx.FontSheet[0].Advance());
    DrawRule(state, gfx.SurfLineHorz, span, at.SheetY + 23);
    if (game.Partnerships)
        BlitSprite(state, gfx.SurfLineVert, WholeSurface, at.SheetPageX + 180, at.SheetY - 30, true);
    DrawRule(state, gfx.SurfLineHorz2, span, SheetLowerRuleY(game));
    switch (LayoutOf(game)) {
    case SheetLayout::ThreePlayers: DrawScoreSheet3(game, gfx, state); break;
    case SheetLayout::Teams: DrawScoreSheetTeams(game, gfx, state); break;
    case SheetLayout::FourPlayers: DrawScoreSheet4(game, gfx, state); break;
    }
}

} // namespace corvane
