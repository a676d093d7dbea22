/*
 * Follows the choice of a display system from facts to sockets. JudgeDisplays gets a DisplayFacts
 * filled in by hand and answers with a Qt platform or with the reason why no display can be used,
 * so its tables need no running server. FollowDialogDisplaySystem carries a platform's name over
 * to SDL's video driver hint, which is shared by the whole process, as is the SDL_VIDEODRIVER
 * variable. WaylandDisplayAnswers is tried on real Unix sockets, which Listener opens in a scratch
 * folder.
 */
#include "platform/DisplaySystem.h"

#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace corvane {
namespace {

// Facts as a desktop gives them: X and Wayland both named and answering,
// Qt's plugin and SDL's driver both there, nothing named by the user.
DisplayFacts Desktop()
{
    DisplayFacts f;
    f.XDisplay = ":0";
    f.XAnswers = true;
    f.WaylandDisplay = "wayland-0";
    f.WaylandAnswers = true;
    f.QtHasWayland = true;
    f.SdlHasWayland = true;
    return f;
}

TEST(DisplaySystem, QtKeepsItsOwnOrderLessWhatCannotWorkAndTheGameCanFollow)
{
    struct Case {
        const char* What;
        DisplayFacts Facts;
        std::string QtPlatform;
    };
    // Every row starts from a fresh Desktop() and states only how it differs, so no change leaks
    // into the next row.
    auto with = [](auto change) {
        DisplayFacts f = Desktop();
        change(f);
        return f;
    };
    // SDL's lack of Wayland counts only while X answers: then xcb is the one system both can use.
    // With a dead X the verdict is still wayland. A name whose server does not answer is treated
    // like a name that is not set.
    for (const Case& c : {
             Case{"both answer", Desktop(), "wayland;xcb"},
             Case{"X only", with([](DisplayFacts& f) { f.WaylandDisplay.clear(); f.WaylandAnswers = false; }), "xcb"},
             Case{"the compositor is gone", with([](DisplayFacts& f) { f.WaylandAnswers = false; }), "xcb"},
             Case{"Qt lacks its Wayland plugin", with([](DisplayFacts& f) { f.QtHasWayland = false; }), "xcb"},
             Case{"SDL lacks Wayland: both on X11", with([](DisplayFacts& f) { f.SdlHasWayland = false; }), "xcb"},
             Case{"Wayland only", with([](DisplayFacts& f) { f.XDisplay.clear(); f.XAnswers = false; }), "wayland"},
             Case{"Wayland only, dead X", with([](DisplayFacts& f) { f.XAnswers = false; }), "wayland"},
             // Without an X display SDL's lack of Wayland cannot be helped:
             // the game reports its own failure later.
             Case{"Wayland only, SDL without it",
                  with([](DisplayFacts& f) { f.XAnswers = false; f.SdlHasWayland = false; }), "wayland"},
             Case{"the user's list stands",
                  with([](DisplayFacts& f) { f.QtPlatform = "xcb;wayland"; f.QtPlatformFrom = "QT_QPA_PLATFORM"; }), ""},
             Case{"another platform stands",
                  with([](DisplayFacts& f) { f.QtPlatform = "offscreen"; f.QtPlatformFrom = "-platform"; }), ""},
         }) {
        SCOPED_TRACE(c.What);
        const DisplayVerdict verdict = JudgeDisplays(c.Facts);
        EXPECT_EQ(verdict.NoDisplay, "");
        EXPECT_EQ(verdict.QtPlatform, c.QtPlatform);
    }
}

TEST(DisplaySystem, NoDisplayToUseIsOneLineThatSaysWhy)
{
    struct Case {
        DisplayFacts Facts;
        std::string Why;
    };
    // The defaults stand for an installed Qt plugin and no platform named by the user.
    // SdlHasWayland stays true, so none of the reasons below comes from SDL.
    auto facts = [](std::string x, bool xAnswers, std::string wayland, bool waylandAnswers, bool plugin = true,
                    std::string platform = "", std::string from = "") {
        DisplayFacts f;
        f.XDisplay = std::move(x);
        f.XAnswers = xAnswers;
        f.WaylandDisplay = std::move(wayland);
        f.WaylandAnswers = waylandAnswers;
        f.QtHasWayland = plugin;
        f.SdlHasWayland = true;
        f.QtPlatform = std::move(platform);
        f.QtPlatformFrom = std::move(from);
        return f;
    };
    // A platform named by the user is judged by the system it needs: "wayland-egl;wayland" fails
    // although X answers on :0, and the line then quotes the name and where it was given. Options
    // after a colon do not hide the platform, as in "wayland:nodecorations". With neither display
    // set, even "offscreen" gets the general reason.
    for (const Case& c : {
             Case{facts("", false, "", false), "neither DISPLAY nor WAYLAND_DISPLAY is set"},
             Case{facts("", false, "", false, true, "offscreen", "-platform"),
                  "neither DISPLAY nor WAYLAND_DISPLAY is set"},
             Case{facts(":7", false, "", false), "the X display \":7\" does not answer, and WAYLAND_DISPLAY is not set"},
             Case{facts("", false, "wayland-1", false),
                  "DISPLAY is not set, and the Wayland display \"wayland-1\" does not answer"},
             Case{facts(":7", false, "wayland-1", false),
                  "the X display \":7\" does not answer, and the Wayland display \"wayland-1\" does not answer"},
             Case{facts("", false, "wayland-1", true, false),
                  "the Wayland display \"wayland-1\" needs Qt's Wayland plugin (package qt6-wayland), and DISPLAY "
                  "is not set"},
             Case{facts(":7", false, "wayland-1", true, true, "xcb", "QT_QPA_PLATFORM"),
                  "Qt's platform \"xcb\" (QT_QPA_PLATFORM) cannot be used: the X display \":7\" does not answer"},
             Case{facts(":0", true, "wayland-1", false, true, "wayland-egl;wayland", "-platform"),
                  "Qt's platform \"wayland-egl;wayland\" (-platform) cannot be used: the Wayland display "
                  "\"wayland-1\" does not answer"},
             Case{facts(":0", true, "", false, true, "wayland:nodecorations", "-platform"),
                  "Qt's platform \"wayland:nodecorations\" (-platform) cannot be used: WAYLAND_DISPLAY is not set"},
         }) {
        SCOPED_TRACE(c.Why);
        const DisplayVerdict verdict = JudgeDisplays(c.Facts);
        EXPECT_EQ(verdict.NoDisplay, c.Why);
        EXPECT_EQ(verdict.NoDisplay.find('\n'), std::string::npos);
    }
}

TEST(DisplaySystem, SdlFollowsThePlatformTheDialogRanOnUnlessTheUserNamedADriver)
{
    // SDL tries the drivers of a comma-separated list in order, so x11 stands behind wayland as a
    // second choice. There is no fallback the other way: xcb gives x11 alone.
    EXPECT_STREQ(SdlDriversFor("xcb"), "x11");
    EXPECT_STREQ(SdlDriversFor("wayland"), "wayland,x11");
    EXPECT_STREQ(SdlDriversFor("wayland-egl"), "wayland,x11");
    EXPECT_EQ(SdlDriversFor("offscreen"), nullptr);
    EXPECT_EQ(SdlDriversFor(""), nullptr);

    // SDL_GetHint prefers the environment variable to a hint of normal priority, so a value
    // inherited by the test run would hide the hint set here.
    unsetenv("SDL_VIDEODRIVER");
    FollowDialogDisplaySystem("wayland");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), "wayland,x11");
    FollowDialogDisplaySystem("offscreen"); // leaves what was asked
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), "wayland,x11");
    // The user's driver must win over both the hint left by the calls above and the x11 that "xcb"
    // would give.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    FollowDialogDisplaySystem("xcb");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), "dummy");
    // Variable and hint outlive this test; left in place they would steer the driver choice of
    // later tests in the same process.
    unsetenv("SDL_VIDEODRIVER");
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// A Unix socket bound at path, listening while the object lives.
class Listener {
public:
    // A failed call throws nothing and leaves Listening() false, so a test must ask it before
    // relying on the socket.
    explicit Listener(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure starts zeroed and the copy stops one byte short of the array, so the path
        // stays terminated. A longer path would be cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        // The chain stops at the first call that fails. Nothing here accepts a connection: on a
        // listening Unix socket a client's connect succeeds while the queue has room, which the
        // backlog of 4 provides.
        listening_ = fd_ >= 0 && bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                     listen(fd_, 4) == 0;
    }
    // Closing the descriptor does not remove the socket's file from the folder. The test below
    // needs that file to stay.
    ~Listener()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    // A copy would close the same descriptor a second time.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool Listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

TEST(DisplaySystem, AWaylandDisplayAnswersOnlyWhereSomeoneListens)
{
    const test::ScratchFolder runtime;
    const std::string dir = runtime.Path().string();
    EXPECT_FALSE(WaylandDisplayAnswers("wayland-9", dir.c_str())) << "no socket";
    {
        // Lives only to the end of the block; the check after it needs the listener gone.
        const Listener compositor(dir + "/wayland-9");
        ASSERT_TRUE(compositor.Listening());
        EXPECT_TRUE(WaylandDisplayAnswers("wayland-9", dir.c_str()));
        EXPECT_TRUE(WaylandDisplayAnswers(dir + "/wayland-9", nullptr)) << "a path needs no runtime folder";
        EXPECT_FALSE(WaylandDisplayAnswers("wayland-9", nullptr)) << "a name needs one";
        EXPECT_FALSE(WaylandDisplayAnswers("wayland-9", ""));
    }
    // The file still exists, but nobody listens and a connect is refused, so finding the file is
    // not enough for an answer.
    EXPECT_FALSE(WaylandDisplayAnswers("wayland-9", dir.c_str())) << "the socket left by a compositor that ended";
    std::ofstream(runtime / "plain") << "not a socket";
    EXPECT_FALSE(WaylandDisplayAnswers("plain", dir.c_str()));
    // On Linux sun_path holds 108 bytes. A name of 200 must give false rather than be cut to some
    // other path.
    EXPECT_FALSE(WaylandDisplayAnswers(std::string(200, 'w'), dir.c_str())) << "longer than a socket's path";
}

} // namespace
} // namespace corvane
