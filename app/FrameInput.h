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
    Q = 16,
    R = 19,
    P = 25,
    Enter = 28,
    LeftCtrl = 29,
    N = 49,
    M = 50,
    LeftAlt = 56,
    Space = 57,
    F1 = 59,
    KeypadEnter = 0x9C,
    RightCtrl = 0x9D,
    RightAlt = 0xB8,
    Left = 0xCB,
    Right = 0xCD,
    LeftSystem = 0xDB,
    RightSystem = 0xDC,
};

struct FrameInput {
    // By scan code. A bitset, not 256 bools: the snapshot is made and copied
    // every frame, and 32 bytes cost far less to clear and copy.
    std::bitset<256> KeyState;
    bool LeftButton = false;
    int32 MouseX = 0;
    int32 MouseY = 0;
    // The pointer lies over the table, not over the bars beside it or
    // outside the window.
    bool PointerOnTable = true;
    // The window lost the keyboard focus since the previous frame.
    bool FocusLost = false;
};

inline bool KeyPressed(const FrameInput& in, ScanCode key) { return in.KeyState.test(static_cast<std::size_t>(key)); }
inline bool CtrlHeld(const FrameInput& in) { return KeyPressed(in, ScanCode::LeftCtrl) || KeyPressed(in, ScanCode::RightCtrl); }
// Alt, the system key or Ctrl: a key pressed with one of them is a command
// of the desktop or of the game, never a move of play.
inline bool ModifierHeld(const FrameInput& in)
{
    return CtrlHeld(in) || KeyPressed(in, ScanCode::LeftAlt) || KeyPressed(in, ScanCode::RightAlt) ||
           KeyPressed(in, ScanCode::LeftSystem) || KeyPressed(in, ScanCode::RightSystem);
}
inline void PressKey(FrameInput& in, ScanCode key, bool down = true)
{
    in.KeyState.set(static_cast<std::size_t>(key), down);
}

// What the caller of a frame must do next.
enum class FrameResult : std::uint8_t {
    Continue,
    EndProgram, // Escape: release everything and end
    NewMatch,   // Ctrl+N confirmed: the caller leaves this match and starts a new one
};

} // namespace corvane
