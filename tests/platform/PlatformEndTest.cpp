/*
 * Checks how the program ends: which report a missing display gives, what Finish prints and
 * returns, and with which status the process exits. The fixture first takes away every display
 * server, so opening a real display fails while the headless kind still works. Tests of code that
 * ends the process run it in a child through EXPECT_EXIT, which checks the exit status and the
 * text on stderr.
 */
#include "platform/FailureMessage.h"
#include "platform/Platform.h"
#include "platform/SdlDisplay.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

namespace corvane {
namespace {

// No display server to reach, so no window and no message box can appear.
void WithoutDisplay()
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Naming the driver keeps SDL from choosing another one that would work without a server; x11
    // with no DISPLAY has nothing to connect to.
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

class PlatformEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In this style the child starts the test program afresh and runs up to the EXPECT_EXIT,
        // instead of going on from a fork of a process that may have threads. SetUp therefore runs
        // in the child too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WithoutDisplay();
    }
};

TEST_F(PlatformEnd, NoDisplayGivesTheDirectXReport)
{
    SdlDisplay display;
    const auto report = display.Open(DisplayOptions{});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Number, 1);
    const std::string head = "Error in function DirectX() \r\nError Number: 1\r\n";
    ASSERT_GT(report->Text.size(), head.size()) << "the platform's description is missing";
    EXPECT_EQ(report->Text.substr(0, head.size()), head);
    // The platform's description has to follow the two fixed lines without a carriage return of
    // its own.
    EXPECT_EQ(report->Text.find('\r', head.size()), std::string::npos);
    EXPECT_FALSE(display.DisplayReady());
    display.FlipScreen(Surface{}); // nothing open: nothing happens
}

TEST_F(PlatformEnd, FinishReleasesEverythingAndReturnsTheExitStatus)
{
    struct Case {
        std::string Message;
        int Status;
        std::string Stderr;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"Error in function Mouse() \r\nError Number: 2\r\nThe input object does not exist.", 1,
         "Error in function Mouse() \r\nError Number: 2\r\nThe input object does not exist.\n"},
    };
    for (const Case& c : cases) {
        Platform platform;
        ASSERT_FALSE(platform.DirectX(DisplayOptions{}, DisplayKind::Headless));
        ASSERT_FALSE(platform.Keys().GiveMeInput());
        ASSERT_FALSE(platform.Keys().KeyBoard());
        ASSERT_FALSE(platform.Keys().Mouse());
        platform.Screen().ShowMouseCursor(false);
        ::testing::internal::CaptureStderr();
        // An empty message is a normal end with status 0 and no output. Any other text gives
        // status 1 and goes to stderr with a line feed added.
        EXPECT_EQ(platform.Finish(c.Message), c.Status);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.Stderr);
        platform.Shutdown(); // again: nothing left to do
    }
}

TEST_F(PlatformEnd, EndProgramExitsWithZeroForANormalEnd)
{
    EXPECT_EXIT(
        {
            Platform platform;
            platform.EndOnFailure(platform.DirectX(DisplayOptions{}, DisplayKind::Headless));
            platform.EndProgram("");
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST_F(PlatformEnd, NoDisplayEndsTheProgramWithTheReportOnStderr)
{
    // Should EndOnFailure return, the child would exit with 7 instead of the expected 1. The .+ in
    // the pattern requires some description after the error number.
    EXPECT_EXIT(
        {
            Platform platform;
            platform.EndOnFailure(platform.DirectX(DisplayOptions{}));
            std::exit(7); // not reached
        },
        ::testing::ExitedWithCode(1), "^Error in function DirectX\\(\\) \r\nError Number: 1\r\n.+\n$");
}

} // namespace
} // namespace corvane
