/*
 * Turns an SDL scancode into a one-byte PC scan code by a single array lookup. The pairs are the
 * only place where the mapping is written down; MakeScanCodeTable spreads them at compile time
 * into an array with a slot for each SDL number, and ScanCodeFromSdl adds the range check in front
 * of it. Nothing here changes at run time, so there is no set-up call to make before the first
 * lookup. To add or change a key, edit the pairs.
 */
#pragma once
// The keyboard is read by PC keyboard scan codes (set 1, with 0x80 added for
// the keys sent with the E0 prefix): Escape is 1, R is 19, P is 25. SDL names
// keys by their USB usage; this table turns one into the other.

#include <SDL_scancode.h>

#include <array>
#include <cstdint>

namespace corvane {

// One key under both numberings. The order of the pairs does not matter for a lookup, because
// MakeScanCodeTable places them by their SDL number.
struct ScanCodePair {
    SDL_Scancode Sdl;
    // A prefixed key differs from its plain partner only by the added 0x80: Return is 28 (0x1C)
    // and keypad Enter 0x9C, keypad 8 is 72 (0x48) and Up 0xC8. The largest code listed, 0xDD,
    // still fits the byte.
    std::uint8_t Code;
};

// clang-format off
inline constexpr std::array ScanCodePairs = {
    ScanCodePair{SDL_SCANCODE_ESCAPE, 1},
    ScanCodePair{SDL_SCANCODE_1, 2}, ScanCodePair{SDL_SCANCODE_2, 3}, ScanCodePair{SDL_SCANCODE_3, 4},
    ScanCodePair{SDL_SCANCODE_4, 5}, ScanCodePair{SDL_SCANCODE_5, 6}, ScanCodePair{SDL_SCANCODE_6, 7},
    ScanCodePair{SDL_SCANCODE_7, 8}, ScanCodePair{SDL_SCANCODE_8, 9}, ScanCodePair{SDL_SCANCODE_9, 10},
    ScanCodePair{SDL_SCANCODE_0, 11},
    ScanCodePair{SDL_SCANCODE_MINUS, 12}, ScanCodePair{SDL_SCANCODE_EQUALS, 13},
    ScanCodePair{SDL_SCANCODE_BACKSPACE, 14}, ScanCodePair{SDL_SCANCODE_TAB, 15},
    ScanCodePair{SDL_SCANCODE_Q, 16}, ScanCodePair{SDL_SCANCODE_W, 17}, ScanCodePair{SDL_SCANCODE_E, 18},
    ScanCodePair{SDL_SCANCODE_R, 19}, ScanCodePair{SDL_SCANCODE_T, 20}, ScanCodePair{SDL_SCANCODE_Y, 21},
    ScanCodePair{SDL_SCANCODE_U, 22}, ScanCodePair{SDL_SCANCODE_I, 23}, ScanCodePair{SDL_SCANCODE_O, 24},
    ScanCodePair{SDL_SCANCODE_P, 25},
    ScanCodePair{SDL_SCANCODE_LEFTBRACKET, 26}, ScanCodePair{SDL_SCANCODE_RIGHTBRACKET, 27},
    ScanCodePair{SDL_SCANCODE_RETURN, 28}, ScanCodePair{SDL_SCANCODE_LCTRL, 29},
    ScanCodePair{SDL_SCANCODE_A, 30}, ScanCodePair{SDL_SCANCODE_S, 31}, ScanCodePair{SDL_SCANCODE_D, 32},
    ScanCodePair{SDL_SCANCODE_F, 33}, ScanCodePair{SDL_SCANCODE_G, 34}, ScanCodePair{SDL_SCANCODE_H, 35},
    ScanCodePair{SDL_SCANCODE_J, 36}, ScanCodePair{SDL_SCANCODE_K, 37}, ScanCodePair{SDL_SCANCODE_L, 38},
    ScanCodePair{SDL_SCANCODE_SEMICOLON, 39}, ScanCodePair{SDL_SCANCODE_APOSTROPHE, 40},
    ScanCodePair{SDL_SCANCODE_GRAVE, 41}, ScanCodePair{SDL_SCANCODE_LSHIFT, 42},
    ScanCodePair{SDL_SCANCODE_BACKSLASH, 43},
    ScanCodePair{SDL_SCANCODE_Z, 44}, ScanCodePair{SDL_SCANCODE_X, 45}, ScanCodePair{SDL_SCANCODE_C, 46},
    ScanCodePair{SDL_SCANCODE_V, 47}, ScanCodePair{SDL_SCANCODE_B, 48}, ScanCodePair{SDL_SCANCODE_N, 49},
    ScanCodePair{SDL_SCANCODE_M, 50},
    ScanCodePair{SDL_SCANCODE_COMMA, 51}, ScanCodePair{SDL_SCANCODE_PERIOD, 52},
    ScanCodePair{SDL_SCANCODE_SLASH, 53}, ScanCodePair{SDL_SCANCODE_RSHIFT, 54},
    ScanCodePair{SDL_SCANCODE_KP_MULTIPLY, 55}, ScanCodePair{SDL_SCANCODE_LALT, 56},
    ScanCodePair{SDL_SCANCODE_SPACE, 57}, ScanCodePair{SDL_SCANCODE_CAPSLOCK, 58},
    ScanCodePair{SDL_SCANCODE_F1, 59}, ScanCodePair{SDL_SCANCODE_F2, 60}, ScanCodePair{SDL_SCANCODE_F3, 61},
    ScanCodePair{SDL_SCANCODE_F4, 62}, ScanCodePair{SDL_SCANCODE_F5, 63}, ScanCodePair{SDL_SCANCODE_F6, 64},
    ScanCodePair{SDL_SCANCODE_F7, 65}, ScanCodePair{SDL_SCANCODE_F8, 66}, ScanCodePair{SDL_SCANCODE_F9, 67},
    ScanCodePair{SDL_SCANCODE_F10, 68},
    ScanCodePair{SDL_SCANCODE_NUMLOCKCLEAR, 69}, ScanCodePair{SDL_SCANCODE_SCROLLLOCK, 70},
    ScanCodePair{SDL_SCANCODE_KP_7, 71}, ScanCodePair{SDL_SCANCODE_KP_8, 72}, ScanCodePair{SDL_SCANCODE_KP_9, 73},
    ScanCodePair{SDL_SCANCODE_KP_MINUS, 74},
    ScanCodePair{SDL_SCANCODE_KP_4, 75}, ScanCodePair{SDL_SCANCODE_KP_5, 76}, ScanCodePair{SDL_SCANCODE_KP_6, 77},
    ScanCodePair{SDL_SCANCODE_KP_PLUS, 78},
    ScanCodePair{SDL_SCANCODE_KP_1, 79}, ScanCodePair{SDL_SCANCODE_KP_2, 80}, ScanCodePair{SDL_SCANCODE_KP_3, 81},
    ScanCodePair{SDL_SCANCODE_KP_0, 82}, ScanCodePair{SDL_SCANCODE_KP_PERIOD, 83},
    ScanCodePair{SDL_SCANCODE_NONUSBACKSLASH, 86},
    ScanCodePair{SDL_SCANCODE_F11, 87}, ScanCodePair{SDL_SCANCODE_F12, 88},
    // Keys with the E0 prefix.
    ScanCodePair{SDL_SCANCODE_KP_ENTER, 0x9C}, ScanCodePair{SDL_SCANCODE_RCTRL, 0x9D},
    ScanCodePair{SDL_SCANCODE_KP_DIVIDE, 0xB5}, ScanCodePair{SDL_SCANCODE_PRINTSCREEN, 0xB7},
    ScanCodePair{SDL_SCANCODE_RALT, 0xB8}, ScanCodePair{SDL_SCANCODE_PAUSE, 0xC5},
    ScanCodePair{SDL_SCANCODE_HOME, 0xC7}, ScanCodePair{SDL_SCANCODE_UP, 0xC8},
    ScanCodePair{SDL_SCANCODE_PAGEUP, 0xC9}, ScanCodePair{SDL_SCANCODE_LEFT, 0xCB},
    ScanCodePair{SDL_SCANCODE_RIGHT, 0xCD}, ScanCodePair{SDL_SCANCODE_END, 0xCF},
    ScanCodePair{SDL_SCANCODE_DOWN, 0xD0}, ScanCodePair{SDL_SCANCODE_PAGEDOWN, 0xD1},
    ScanCodePair{SDL_SCANCODE_INSERT, 0xD2}, ScanCodePair{SDL_SCANCODE_DELETE, 0xD3},
    ScanCodePair{SDL_SCANCODE_LGUI, 0xDB}, ScanCodePair{SDL_SCANCODE_RGUI, 0xDC},
    ScanCodePair{SDL_SCANCODE_APPLICATION, 0xDD},
};
// clang-format on

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> MakeScanCodeTable()
{
    // The zero fill gives unlisted keys their answer. Zero can mean "no code" because the listed
    // codes start at 1.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
    // If an SDL key were listed twice, the later pair would win without any message. An SDL number
    // beyond the array would stop the build instead, since ScanCodeTable is computed as a constant
    // expression.
    for (const ScanCodePair& pair : ScanCodePairs)
        table[pair.Sdl] = pair.Code;
    return table;
}

// Indexed by SDL scancode; 0 for a key without a scan code.
inline constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> ScanCodeTable = MakeScanCodeTable();

// Takes a plain int, so a number outside the enum's range can be passed in and is answered with 0.
// The argument must be SDL's number, not a code already translated: SDL's number for P is 19,
// which is also R's scan code, so translating R twice would give 25, the code of P.
constexpr std::uint8_t ScanCodeFromSdl(int sdlScancode)
{
    // SDL_NUM_SCANCODES is a count and not a key, so the last valid index is one below it.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES)
        return 0;
    // The cast comes after the check because a negative int would turn into a huge index.
    return ScanCodeTable[static_cast<std::size_t>(sdlScancode)];
}

// The three keys the game answers to.
static_assert(ScanCodeFromSdl(SDL_SCANCODE_ESCAPE) == 1);
// Checked through the whole path of pairs, table and lookup, so an edit that moves one of these
// keys fails to compile.
static_assert(ScanCodeFromSdl(SDL_SCANCODE_R) == 19);
static_assert(ScanCodeFromSdl(SDL_SCANCODE_P) == 25);

} // namespace corvane
