#pragma once
// One Xvfb for all tests of a suite, with helpers for a window under test.

#include "XvfbServer.h"

#include "platform/SdlDisplay.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace corvane::xvfbtest {

// The screen is wider than 4:3, so full screen shows bars left and right.
inline constexpr int ScreenWidth = 1280;
inline constexpr int ScreenHeight = 720;

class XvfbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        KeepDisplayLibrariesLoaded();
        server_ = std::make_unique<XvfbServer>(ScreenWidth, ScreenHeight);
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override { ASSERT_TRUE(server_ && server_->Running()) << "Xvfb did not start"; }
    void TearDown() override { SDL_Quit(); }

    // Pumps the window's events until cond() holds or two seconds pass.
    template <class Cond>
    static bool PumpUntil(Display& display, Cond cond)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            display.PumpEvents();
        }
        return true;
    }

    // The X window ids of windows with our class, as xdotool prints them.
    static std::string OurWindows() { return RunCommand({"xdotool", "search", "--classname", "corvane"}).Output; }

private:
    static inline std::unique_ptr<XvfbServer> server_;
};

// Sets the display path variable for one scope, as a user would.
class ForcedDisplayPath {
public:
    explicit ForcedDisplayPath(const char* path) { setenv(DisplayPathVariable, path, 1); }
    ~ForcedDisplayPath() { unsetenv(DisplayPathVariable); }
    ForcedDisplayPath(const ForcedDisplayPath&) = delete;
    ForcedDisplayPath& operator=(const ForcedDisplayPath&) = delete;
};

inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// CPU time of the whole process, so that SDL's and the driver's threads count.
inline double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

} // namespace corvane::xvfbtest
