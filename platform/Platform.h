#pragma once
// The platform the game runs on: display, input and sound, opened by the game
// start in its order and closed again by one way out, EndProgram.

#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/ErrorReport.h"
#include "platform/OutputChoice.h"
#include "platform/RunLog.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlSound.h"

#include <memory>
#include <optional>
#include <string>

namespace corvane {

enum class DisplayKind : std::uint8_t { Sdl, Headless };

class Platform {
public:
    Platform() = default;
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The display opens on the output that holds the point (the first
    // without one).
    void PlaceOn(std::optional<DesktopPoint> point) { output_ = point; }

    // Starts the display's video ahead of DirectX, so that it overlaps other
    // work of the start. DirectX reports its failure.
    void StartVideo(DisplayKind kind = DisplayKind::Sdl, RunLog log = RunLog());
    // The output size DirectX will give for options, as far as it can be told
    // before: the desktop's for full screen once video has started.
    void ExpectedOutputSize(const DisplayOptions& options, std::int32_t& width, std::int32_t& height) const;

    // Opens the display ("DirectX() " on failure). The input is bound to it.
    std::optional<ErrorReport> DirectX(const DisplayOptions& options, DisplayKind kind = DisplayKind::Sdl,
                                       RunLog log = RunLog());

    // Valid after a successful DirectX().
    Display& Screen() { return *display_; }
    Input& Keys() { return *input_; }
    SdlSound& Sound() { return sound_; }

    // Ends the program with the report when a step failed.
    void EndOnFailure(const std::optional<ErrorReport>& failure);

    // Cursor shown, mouse and keyboard released, sound closed, window closed
    // (leaving full screen), SDL shut down. A second call does nothing.
    void Shutdown();

    // Shutdown, then the message on stderr and in a message box (when not
    // empty). Returns the exit status: 0 for no message, 1 for a failure.
    int Finish(const std::string& message);

    // Finish, then exit with its status.
    [[noreturn]] void EndProgram(const std::string& message);

private:
    std::unique_ptr<Display> display_;
    std::unique_ptr<SdlDisplay> starting_; // video started, window not yet open
    std::unique_ptr<Input> input_;
    SdlSound sound_;
    std::optional<DesktopPoint> output_;
};

} // namespace corvane
