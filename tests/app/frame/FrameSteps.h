#pragma once
// Frames as the game's loop runs them, for the tests that step the headless
// game by hand: 16 ms of the clock per frame and keys pressed as input.

#include "app/FrameInput.h"
#include "app/GameFrame.h"
#include "headless/HeadlessGame.h"

#include <cstdint>
#include <initializer_list>

namespace corvane::test {

constexpr std::uint32_t MsPerFrame = 16;
// Far more frames than a hand takes at full speed: a loop that reaches it
// has stopped making progress.
constexpr int FrameLimit = 200'000;

inline FrameInput Keys(std::initializer_list<ScanCode> keys)
{
    FrameInput in;
    for (ScanCode k : keys)
        PressKey(in, k);
    return in;
}

inline FrameInput Key(ScanCode key) { return Keys({key}); }

inline FrameResult Frame(HeadlessGame& game, const FrameInput& in = {})
{
    const FrameResult result = RunGameFrame(game.g, in);
    game.Clock.Advance(MsPerFrame);
    return result;
}

} // namespace corvane::test
