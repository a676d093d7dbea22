#pragma once
// What one frame reads from the keyboard and the mouse, as one snapshot.

#include "game/GameData.h"

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace corvane {

// Keyboard scan codes of the keys the game answers to.
enum class ScanCode : std::uint8_t {
    Escape = 1,
    R = 19,
    P = 25,
    Enter = 28,
    Space = 57,
    KeypadEnter = 0x9C,
    Left = 0xCB,
    Right = 0xCD,
};

struct FrameInput {
    // By scan code. A bitset, not 256 bools: the snapshot is made and copied
    // every frame, and 32 bytes cost far less to clear and copy.
    std::bitset<256> KeyState;
    bool LeftButton = false;
    int32 MouseX = 0;
    int32 MouseY = 0;
};

inline bool KeyPressed(const FrameInput& in, ScanCode key) { return in.KeyState.test(static_cast<std::size_t>(key)); }
inline void PressKey(FrameInput& in, ScanCode key, bool down = true)
{
    in.KeyState.set(static_cast<std::size_t>(key), down);
}

// What the caller of a frame must do next.
enum class FrameResult : std::uint8_t {
    Continue,
    EndProgram, // Escape: release everything and end
};

} // namespace corvane
