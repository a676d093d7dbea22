/*
 * Checks the mapping from SDL scancodes to PC scan codes from three sides: chosen keys against
 * literal values, whole letter rows by counting up from their first key, and the pair table itself
 * for zeros and duplicates. A result of 0 means that a key has no code.
 */
#include "platform/ScanCodes.h"

#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include <array>
#include <set>

namespace corvane {
namespace {

TEST(ScanCodes, MainBlockKeysGetTheirPcScanCodes)
{
    struct Case {
        SDL_Scancode Sdl;
        int Code;
    };
    // Extended keys are their plain counterpart plus 0x80: Return is 28 (0x1C), so keypad Enter is
    // 0x9C.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_R, 19},          {SDL_SCANCODE_P, 25},
        {SDL_SCANCODE_1, 2},       {SDL_SCANCODE_0, 11},          {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_A, 30},      {SDL_SCANCODE_L, 38},          {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_M, 50},      {SDL_SCANCODE_RETURN, 28},     {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_TAB, 15},    {SDL_SCANCODE_BACKSPACE, 14},  {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_LCTRL, 29},      {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F10, 68},        {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_F12, 88},    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD},    {SDL_SCANCODE_DOWN, 0xD0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanCodeFromSdl(c.Sdl), c.Code) << SDL_GetScancodeName(c.Sdl);
}

TEST(ScanCodes, LetterRowsRunInKeyboardOrder)
{
    const std::array<std::pair<const char*, int>, 3> rows = {{{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}}};
    for (const auto& [letters, first] : rows) {
        for (int i = 0; letters[i] != '\0'; ++i) {
            // SDL numbers its letters alphabetically, while the expected codes follow the key's
            // place in the row: E is SDL_SCANCODE_A + 4, but 16 + 2 = 18 here.
            const SDL_Scancode sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letters[i] - 'A'));
            EXPECT_EQ(ScanCodeFromSdl(sc), first + i) << letters[i];
        }
    }
}

TEST(ScanCodes, NoTwoKeysShareACodeAndUnknownKeysHaveNone)
{
    std::set<int> seen;
    for (const ScanCodePair& pair : ScanCodePairs) {
        // A pair with code 0 would look the same as an unmapped key.
        EXPECT_NE(pair.Code, 0) << SDL_GetScancodeName(pair.Sdl);
        EXPECT_TRUE(seen.insert(pair.Code).second) << "code " << int(pair.Code) << " given twice";
    }
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_AUDIOPLAY), 0);
    // The last two values lie just outside SDL's scancode range, below and above, and must give 0
    // too.
    EXPECT_EQ(ScanCodeFromSdl(-1), 0);
    EXPECT_EQ(ScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}

} // namespace
} // namespace corvane
