#pragma once
// Every position in which a seat chooses its card during whole simulated
// matches, shown to a check just before the seat's own level chooses.

#include "tests/support/SimulatedMatch.h"

#include <functional>

namespace corvane::test {

// The game as it stands and the view the choosing seat is given.
using PositionCheck = std::function<void(const GameData& g, const SeatView& view)>;

// Plays options.Matches matches from options.Seed; the computer seats at the
// book level, the expert seats and the simulator's player for seat 0 at the
// expert level all come through the check. Fails the test if a match does
// not finish.
void ForEveryChoice(const sim::SimOptions& options, const PositionCheck& check);

} // namespace corvane::test
