#pragma once
// The score sheet shown after every hand: the page, its rules and the rows of
// one of three layouts.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/Graphics.h"
#include "render/ScoreSheetText.h"

namespace corvane {

// Background, page, rules, then the rows of the layout the game uses.
void DrawScoreSheet(const GameData& game, Graphics& gfx, DrawState& state);

void DrawScoreSheet3(const GameData& game, Graphics& gfx, DrawState& state);
void DrawScoreSheetTeams(const GameData& game, Graphics& gfx, DrawState& state);
void DrawScoreSheet4(const GameData& game, Graphics& gfx, DrawState& state);

// y of the rule above the totals row: just above it.
// Where the sheet's two rules run, in table coordinates.
struct RuleSpan {
    int X = 0;
    int Length = 0;
};
// Under every column's name and number, for a rule picture and the sheet
// font's advance.
RuleSpan SheetRuleSpan(const GameData& game, const Surface& rule, int advance);

// How far left of SheetResultX the result line starts.
int ResultIndent(SheetLayout layout);

// Just right of the page's two red margin lines, in page pixels.
inline constexpr int PageMarginRight = 44;

constexpr int SheetLowerRuleY(const GameData& game) { return game.Layout.SheetTotalY - 8; }

} // namespace corvane
