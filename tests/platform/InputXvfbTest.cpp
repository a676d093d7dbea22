/*
 * Checks Input against a real SDL window on an X screen, with xdotool playing the user. Its moves,
 * keys and clicks reach the program through the X server some time after the command returns, so
 * the tests poll with PumpUntil or sleep before they look. A frame is imitated by PumpEvents
 * followed by a read: the first collects what has arrived, the second turns it into the state that
 * is checked.
 */
#include "XvfbFixture.h"

#include "platform/Input.h"
#include "platform/SdlDisplay.h"

namespace corvane::xvfbtest {
namespace {

class InputOnScreen : public XvfbTest {
protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the display would be opened on a broken setup.
        if (HasFatalFailure())
            return;
        const auto failure = display.Open(DisplayOptions{800, 600, true});
        ASSERT_FALSE(failure) << failure->Text;
        ASSERT_FALSE(input.GiveMeInput());
        ASSERT_FALSE(input.KeyBoard());
        ASSERT_FALSE(input.Mouse());
        const std::string ids = OurWindows();
        ASSERT_FALSE(ids.empty());
        // The ids come one to a line, and the first is taken as the window to focus.
        window = ids.substr(0, ids.find('\n'));
        // The window may reach its full size only after Open has returned. The screen positions
        // used below hold only once it is as wide as the screen.
        ASSERT_TRUE(PumpUntil(display, [&] {
            int w = 0;
            SDL_GetWindowSize(display.Window(), &w, nullptr);
            return w == ScreenWidth;
        }));
    }

    void FocusKeyboard()
    {
        ASSERT_EQ(RunCommand({"xdotool", "mousemove", "640", "360"}).Status, 0);
        ASSERT_EQ(RunCommand({"xdotool", "windowfocus", window}).Status, 0);
        ASSERT_TRUE(PumpUntil(display, [&] { return SDL_GetKeyboardFocus() == display.Window(); }))
            << "the window never got the keyboard";
    }

    // Returns void because ASSERT_EQ can be used only in void functions. The arguments are taken
    // by value so that the program name can be put in front.
    void Xdotool(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        ASSERT_EQ(RunCommand(args).Status, 0);
    }

    SdlDisplay display;
    Input input{display};
    std::string window;
};

TEST_F(InputOnScreen, ThePointerIsInBackBufferPixelsInsideTheInclusiveBounds)
{
    EXPECT_EQ(input.MouseX(), 400);
    EXPECT_EQ(input.MouseY(), 300);
    struct Case {
        int ScreenX, ScreenY;
        int X, Y;
        bool OnTable; // not on a bar beside the picture
    };
    // The 800x600 picture is scaled by 720 / 600 = 1.2 to 960 pixels wide, which leaves bars of
    // 160 on both sides. Screen x 1119 gives (1119 - 160) / 1.2 = 799, the last pixel, while 1120
    // gives 800. That is still within the inclusive bounds but no longer on the picture, and only
    // PointerOnTable tells the two apart.
    const Case cases[] = {
        {0, 0, 0, 0, false},          // top-left corner of the screen, on the bar
        {160, 0, 0, 0, true},         // top-left corner of the picture
        {640, 360, 400, 300, true},   // the middle
        {1119, 719, 799, 599, true},  // the picture's last pixel
        {1279, 719, 800, 599, false}, // the right bar: clamped to the inclusive bound
        {1279, 0, 800, 0, false},
        {1120, 360, 800, 300, false}, // the bar's first column
    };
    for (const Case& c : cases) {
        Xdotool({"mousemove", std::to_string(c.ScreenX), std::to_string(c.ScreenY)});
        EXPECT_TRUE(PumpUntil(display, [&] {
            // Read again on each try, since the position changes only in ReadMouse and the move
            // may not have arrived yet.
            input.ReadMouse();
            return input.MouseX() == c.X && input.MouseY() == c.Y && input.PointerOnTable() == c.OnTable;
        })) << "screen " << c.ScreenX << "," << c.ScreenY << " gave " << input.MouseX() << "," << input.MouseY()
            << (input.PointerOnTable() ? " on" : " off") << " the table";
        EXPECT_LE(input.MouseX(), 800);
        EXPECT_LE(input.MouseY(), 600);
    }
}

TEST_F(InputOnScreen, AHeldKeyIsDownInEveryReadAndATapInOne)
{
    FocusKeyboard();
    Xdotool({"keydown", "p"});
    ASSERT_TRUE(PumpUntil(display, [&] {
        input.ReadKeyBoard();
        return input.KeyPressed(25);
    }));
    for (int frame = 0; frame < 5; ++frame) {
        display.PumpEvents();
        input.ReadKeyBoard();
        EXPECT_TRUE(input.KeyPressed(25)) << frame;
    }
    Xdotool({"keyup", "p"});
    EXPECT_TRUE(PumpUntil(display, [&] {
        input.ReadKeyBoard();
        return !input.KeyPressed(25);
    }));

    // Press and release both arrive between two frames.
    Xdotool({"key", "Escape"});
    // Gives both events time to arrive, so that the single PumpEvents below takes them together.
    // The key is then already up when it is read, and only a remembered press can show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    display.PumpEvents();
    input.ReadKeyBoard();
    EXPECT_TRUE(input.KeyPressed(1)) << "a quick tap was lost";
    display.PumpEvents();
    input.ReadKeyBoard();
    EXPECT_FALSE(input.KeyPressed(1));
}

TEST_F(InputOnScreen, AClickBetweenTwoFramesIsSeenOnce)
{
    Xdotool({"mousemove", "640", "360"});
    Xdotool({"click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    display.PumpEvents();
    input.ReadMouse();
    EXPECT_TRUE(input.MouseButton(0)) << "the click was lost";
    EXPECT_FALSE(input.MouseButton(1));
    display.PumpEvents();
    input.ReadMouse();
    EXPECT_FALSE(input.MouseButton(0));

    Xdotool({"mousedown", "1"});
    EXPECT_TRUE(PumpUntil(display, [&] {
        input.ReadMouse();
        return input.MouseButton(0);
    }));
    // The press itself was used up by the read that ended the wait. A button still down in this
    // further read is there because it is held, unlike the click above, which was gone by its
    // second read.
    display.PumpEvents();
    input.ReadMouse();
    EXPECT_TRUE(input.MouseButton(0)) << "held";
    Xdotool({"mouseup", "1"});
    EXPECT_TRUE(PumpUntil(display, [&] {
        input.ReadMouse();
        return !input.MouseButton(0);
    }));
}

} // namespace
} // namespace corvane::xvfbtest
