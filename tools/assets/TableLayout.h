#pragma once
// Places on the 800 x 600 table that the pictures are designed around.
#include <QRect>

namespace corvane::assets {

inline constexpr int ScreenWidth = 800;
inline constexpr int ScreenHeight = 600;

// Between the left player's hand (x < 158) and the table spots (x >= 309),
// below the top hand (y < 160) and above the human's hand (y >= 420): no card
// ever rests here, with three or four players.
inline constexpr QRect TrumpCycleArea{160, 164, 144, 252};

// Where the game writes the clock and its short mark text (one glyph row).
inline constexpr QRect ClockTextArea{649, 572, 136, 27}; // "hh:mm AM" ends at x = 785
inline constexpr QRect MarkTextArea{5, 572, 200, 27};

// The score page and the rows the game writes on it.
inline constexpr int ScorePageX = 156;
inline constexpr int ScorePageY = 4;
inline constexpr int ScorePageWidth = 488;
inline constexpr int ScorePageHeight = 536;
inline constexpr int SheetY = 94;
inline constexpr int SheetRowStep = 31;
inline constexpr int SheetHeaderRuleY = 117; // SheetY + 23
inline constexpr int SheetTotalRuleY = 430;
inline constexpr int SheetRuleX = 223;       // SheetX - 50
inline constexpr int SheetColumnRuleX = 336; // partnership column rule
inline constexpr int SheetColumnRuleY = 64;

} // namespace corvane::assets
