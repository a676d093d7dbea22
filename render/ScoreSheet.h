#pragma once
// The score sheet shown after every hand: the page, its rules and the rows of
// one of three layouts.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/Graphics.h"

namespace corvane {

// Background, page, rules, then the rows of the layout the game uses.
void DrawScoreSheet(const GameData& game, Graphics& gfx, DrawState& state);

void DrawScoreSheet3(const GameData& game, Graphics& gfx, DrawState& state);
void DrawScoreSheetTeams(const GameData& game, Graphics& gfx, DrawState& state);
void DrawScoreSheet4(const GameData& game, Graphics& gfx, DrawState& state);

// y of the rule above the totals row: just above it.
constexpr int SheetLowerRuleY(const GameData& game) { return game.Layout.SheetTotalY - 8; }

} // namespace corvane
