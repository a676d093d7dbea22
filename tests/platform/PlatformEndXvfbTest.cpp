#include "XvfbFixture.h"

#include "platform/Platform.h"

#include <thread>

namespace corvane::xvfbtest {
namespace {

// Waits for the message box (a window named Corvane without a class), tells
// whether the game's window was still there, and presses Return in the box.
// A box that will not close is killed, so that the test cannot hang.
constexpr const char* PressOkOnTheBox = R"(
for i in $(seq 100); do
  tree=$(xwininfo -root -tree)
  box=$(echo "$tree" | grep '"Corvane": ()' | head -1)
  [ -n "$box" ] && break
  sleep 0.05
done
[ -n "$box" ] || exit 3
echo "$tree" | grep -q '("corvane" "corvane")' && echo "game window still open"
id=$(echo "$box" | awk '{print $1}')
xdotool windowfocus "$id" sleep 0.1 key Return
for i in $(seq 40); do
  xwininfo -root -tree | grep -q '"Corvane": ()' || exit 0
  sleep 0.05
done
xdotool windowkill "$id"
exit 4
)";

using PlatformEndOnScreen = XvfbTest;

TEST_F(PlatformEndOnScreen, AFailureIsShownInAMessageBoxOnceTheGameWindowIsGone)
{
    if (!Have("xwininfo"))
        GTEST_SKIP() << "xwininfo (x11-utils) is needed to find the message box";
    Platform platform;
    const auto failure = platform.DirectX(DisplayOptions{800, 600, true});
    ASSERT_FALSE(failure) << failure->Text;
    ASSERT_FALSE(platform.Keys().GiveMeInput());
    ASSERT_FALSE(platform.Keys().KeyBoard());
    ASSERT_FALSE(platform.Keys().Mouse());
    platform.Screen().ShowMouseCursor(false);

    CommandResult helper;
    std::thread user([&] { helper = RunCommand({"sh", "-c", PressOkOnTheBox}); });
    const std::string message = "Error in function KeyBoard() \r\nError Number: 2\r\nThe input object does not exist.";
    ::testing::internal::CaptureStderr();
    const int status = platform.Finish(message);
    const std::string err = ::testing::internal::GetCapturedStderr();
    user.join();

    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, message + "\n");
    EXPECT_EQ(helper.Status, 0) << "3: no message box was shown, 4: it did not close on Return";
    EXPECT_EQ(helper.Output, "") << "the box came before the display was restored";
}

} // namespace
} // namespace corvane::xvfbtest
