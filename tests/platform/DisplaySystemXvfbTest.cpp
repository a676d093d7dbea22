/*
 * Tries XDisplayAnswers on the running server's display, on a number no server uses and on a
 * string that names no display.
 */
#include "XvfbFixture.h"

#include "platform/DisplaySystem.h"

#include <filesystem>
#include <string>

namespace corvane::xvfbtest {
namespace {

using DisplaySystemXvfb = XvfbTest;

TEST_F(DisplaySystemXvfb, AnXDisplayAnswersOnlyWhileItsServerRuns)
{
    const char* live = std::getenv("DISPLAY");
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(XDisplayAnswers(live));

    std::string dead;
    // An X server marks its number by a lock file and a socket under /tmp, so a number with
    // neither is free.
    for (int n = 7000; n < 9000 && dead.empty(); ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            dead = ":" + std::to_string(n);
    ASSERT_FALSE(dead.empty()) << "no unused display number";
    EXPECT_FALSE(XDisplayAnswers(dead));
    EXPECT_FALSE(XDisplayAnswers("not a display"));
}

} // namespace
} // namespace corvane::xvfbtest
