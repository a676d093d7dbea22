#pragma once
// One frame's table: piles, trick, hands and deck in a fixed order, the score
// sheet after every hand, then the clock and the mark text.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/ClockText.h"
#include "render/Graphics.h"

#include <string_view>

namespace corvane {

inline constexpr std::string_view MarkText = "Corvane";
inline constexpr int MarkX = 5;

struct TableClock {
    const LocalTimeSource* Time = nullptr;
    ClockFormat Format;
};

// The clock ends where "hh:mm" written from ClockX ends: a longer text with
// its day-half designator moves left so that all of it stays on the screen.
// Trailing spaces (a locale without designators) take no room.
inline constexpr int ClockDigits = 5;
int ClockTextX(const GameData& game, int advance, std::string_view text);

// Reads the game only; the fonts are positioned as they draw.
void DrawTable(const GameData& game, Graphics& gfx, DrawState& state, const TableClock& clock);

// The first pile index drawn: a pile of more than 11 cards skips its first 11.
constexpr int FirstDrawnPileIndex(int count) { return count > 11 ? 11 : 0; }

} // namespace corvane
