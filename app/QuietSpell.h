#pragma once
// Whether the coming frames can change nothing until input arrives or a known
// time passes, so the loop may sleep instead of running them: no card moves,
// no key or button is held, and the game only waits (the human's turn, the
// end of a hand, the P pause, or a timed wait, which ends at Until).

#include "app/FrameInput.h"
#include "game/GameData.h"

#include <cstdint>

namespace corvane {

struct QuietSpell {
    bool Quiet = false;
    bool HasDeadline = false;
    std::uint32_t Until = 0; // the first tick at which the timed wait ends
};

// g as the frame left it; in: the input that frame read.
QuietSpell QuietUntil(const GameData& g, const FrameInput& in);

// Milliseconds of the tick clock from now until the spell's deadline (0 when
// it is due), or `otherwise` when it has none.
std::uint32_t QuietMilliseconds(const QuietSpell& spell, std::uint32_t now, std::uint32_t otherwise);

} // namespace corvane
