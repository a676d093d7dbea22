/*
 * Drives Input without a window by putting made-up SDL events in the queue and reading the devices
 * afterwards. PushKey and PushButton queue presses with no matching release, and the next
 * ReadKeyBoard or ReadMouse turns them into state that KeyPressed and MouseButton report. The
 * fixture creates the input object first and then both devices, the order that the last test shows
 * to be needed.
 */
#include "platform/HeadlessDisplay.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace corvane {
namespace {

// SDL_PushEvent adds the event to the queue but leaves SDL's own table of held keys alone. To
// Input such a key was pressed yet is not held, like one let go again before the read.
void PushKey(SDL_Scancode scancode, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

void PushButton(Uint8 button)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    e.button.button = button;
    SDL_PushEvent(&e);
}

class InputWithoutWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These calls return a report when they fail, so an empty result means success.
        // GiveMeInput has to come first, since KeyBoard and Mouse end in error 2 without the input
        // object.
        ASSERT_FALSE(input.GiveMeInput());
        ASSERT_FALSE(input.KeyBoard());
        ASSERT_FALSE(input.Mouse());
    }
    // Shuts SDL down with its event queue, so presses left unread do not reach the next test. It
    // runs before the members below are destroyed.
    void TearDown() override { SDL_Quit(); }

    // Declared before input, which takes it in its constructor, and so destroyed after it.
    HeadlessDisplay display{DisplayOptions{800, 600, true}};
    Input input{display};
};

TEST_F(InputWithoutWindow, PointerStartsInTheMiddleInsideTheScreenBounds)
{
    EXPECT_EQ(input.MouseX(), 400);
    EXPECT_EQ(input.MouseY(), 300);
    EXPECT_EQ(input.Bounds().MinX, 0);
    EXPECT_EQ(input.Bounds().MinY, 0);
    EXPECT_EQ(input.Bounds().MaxX, 800);
    EXPECT_EQ(input.Bounds().MaxY, 600);
    // No window under the pointer: it stays where it was.
    input.ReadMouse();
    EXPECT_EQ(input.MouseX(), 400);
    EXPECT_EQ(input.MouseY(), 300);
}

TEST_F(InputWithoutWindow, APressShorterThanAFrameIsSeenByExactlyOneRead)
{
    PushKey(SDL_SCANCODE_P);
    PushKey(SDL_SCANCODE_AUDIOPLAY); // no scan code: ignored
    input.ReadKeyBoard();
    // Slots are numbered by keyboard scan code, not by SDL_Scancode: P is 25, R is 19, Enter is 28
    // and Escape is 1. A pressed slot holds 0x80.
    EXPECT_TRUE(input.KeyPressed(25));
    EXPECT_EQ(input.KeyState()[25], 0x80);
    input.ReadKeyBoard();
    EXPECT_FALSE(input.KeyPressed(25));
    // A repeat is not a new press.
    PushKey(SDL_SCANCODE_R, 1);
    input.ReadKeyBoard();
    EXPECT_FALSE(input.KeyPressed(19));

    struct Case {
        Uint8 SdlButton;
        int Index;
    };
    // The slots do not follow SDL's order. SDL counts left 1, middle 2, right 3, while the slots
    // are left 0, right 1, middle 2, so subtracting one from the SDL number would swap right and
    // middle.
    for (const Case c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2},
                         Case{SDL_BUTTON_X1, 3}}) {
        PushButton(c.SdlButton);
        input.ReadMouse();
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(input.MouseButton(b), b == c.Index) << "SDL button " << int(c.SdlButton) << ", slot " << b;
        input.ReadMouse();
        EXPECT_FALSE(input.MouseButton(c.Index));
    }
}

// Alt+Enter typed faster than a frame: the Alt is let go before the read,
// but the read that sees Enter sees the modifier with it.
TEST_F(InputWithoutWindow, TheModifiersOfAShortPressComeWithIt)
{
    struct Case {
        Uint16 Mod;
        std::uint8_t Code;
    };
    // The left and right keys have slots of their own. For Alt and Ctrl the right one is the left
    // one plus 0x80: 56 + 128 is 0xB8 and 29 + 128 is 0x9D. No event for the modifier key itself
    // is pushed, so its slot can be filled only from the modifiers carried by the Return event.
    for (const Case& c : {Case{KMOD_LALT, 56}, Case{KMOD_RALT, 0xB8}, Case{KMOD_LCTRL, 29}, Case{KMOD_RCTRL, 0x9D},
                          Case{KMOD_LGUI, 0xDB}, Case{KMOD_RGUI, 0xDC}}) {
        PushKey(SDL_SCANCODE_RETURN, 0, c.Mod);
        input.ReadKeyBoard();
        EXPECT_TRUE(input.KeyPressed(28));
        EXPECT_TRUE(input.KeyPressed(c.Code)) << static_cast<int>(c.Code);
        input.ReadKeyBoard();
        EXPECT_FALSE(input.KeyPressed(c.Code)) << "once, with its key";
    }
    PushKey(SDL_SCANCODE_RETURN, 0, KMOD_SHIFT | KMOD_NUM);
    input.ReadKeyBoard();
    for (const std::uint8_t code : {56, 0xB8, 29, 0x9D, 0xDB, 0xDC})
        EXPECT_FALSE(input.KeyPressed(code)) << "Shift and Num Lock hold no modifier of these";
}

TEST_F(InputWithoutWindow, UnAcquiredDevicesAreNotReadAndASecondUnAcquireDoesNothing)
{
    PushKey(SDL_SCANCODE_ESCAPE);
    input.ReadKeyBoard();
    ASSERT_TRUE(input.KeyPressed(1));

    input.UnAcquireKeyBoard();
    input.UnAcquireKeyBoard();
    PushKey(SDL_SCANCODE_P);
    input.ReadKeyBoard();
    // A read of an acquired keyboard would have cleared Escape, as its press was already seen
    // once, and would have set P.
    EXPECT_TRUE(input.KeyPressed(1)) << "the state of the last read stays";
    EXPECT_FALSE(input.KeyPressed(25));

    // The mouse is still read.
    PushButton(SDL_BUTTON_LEFT);
    input.ReadMouse();
    EXPECT_TRUE(input.MouseButton(0));

    input.UnAcquireMouse();
    input.UnAcquireMouse();
    PushButton(SDL_BUTTON_LEFT);
    input.ReadMouse();
    EXPECT_TRUE(input.MouseButton(0)) << "the state of the last read stays";
}

TEST(Input, DevicesBeforeTheInputObjectEndInTheirReports)
{
    HeadlessDisplay display;
    Input input(display);
    const auto keyboard = input.KeyBoard();
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard->Text, "Error in function KeyBoard() \r\nError Number: 2\r\nThe input object does not exist.");
    const auto mouse = input.Mouse();
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->Text, "Error in function Mouse() \r\nError Number: 2\r\nThe input object does not exist.");
    EXPECT_EQ(mouse->Number, 2);
}

} // namespace
} // namespace corvane
