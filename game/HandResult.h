#pragma once
// Scoring at the end of a hand: one point per trick, the score sheet row,
// the match totals and, after the tenth hand, the match result.

#include "game/GameData.h"

#include <string_view>

namespace corvane {

inline constexpr std::string_view WonText = "We Won!";
inline constexpr std::string_view LostText = "We lost!";

// TricksTaken and HandPoints of each pile from TakenCount.
void ComputeHandPoints(GameData& g);

// "We" (seats 0 and 2) against "They" (seats 1 and 3); a tie is a win.
void HandResultPartners(GameData& g);

// Every seat for itself; the human wins when no seat has more points.
void HandResultSingle(GameData& g);

} // namespace corvane
