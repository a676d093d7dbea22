/*
 * Opens the display, binds the input to it, and takes everything down again in a fixed order.
 * StartVideo may run first and leaves a half-started SDL display in starting_, which DirectX then
 * takes over and opens. EndProgram goes through Finish to Shutdown, and the destructor calls
 * Shutdown too, so it has to cope with members that are already null.
 */
#include "platform/Platform.h"

#include "platform/FailureMessage.h"
#include "platform/HeadlessDisplay.h"
#include "platform/SdlDisplay.h"
#include "platform/StopRequests.h"

#include <SDL.h>

#include <cstdlib>

namespace corvane {

Platform::~Platform() { Shutdown(); }

void Platform::StartVideo(DisplayKind kind, RunLog log)
{
    if (kind != DisplayKind::Sdl)
        return;
    if (!starting_)
        starting_ = std::make_unique<SdlDisplay>();
    starting_->PlaceOn(output_);
    starting_->StartVideo(log);
}

void Platform::ExpectedOutputSize(const DisplayOptions& options, std::int32_t& width, std::int32_t& height) const
{
    width = options.Width;
    height = options.Height;
    if (starting_)
        starting_->ExpectedOutputSize(options, width, height);
}

std::optional<ErrorReport> Platform::DirectX(const DisplayOptions& options, DisplayKind kind, RunLog log)
{
    // The input was built on the display, so it goes first.
    input_.reset();
    display_.reset();
    if (kind == DisplayKind::Headless) {
        starting_.reset();
        display_ = std::make_unique<HeadlessDisplay>(options);
    } else {
        // Video that StartVideo began is reused here, not started twice.
        std::unique_ptr<SdlDisplay> sdl = starting_ ? std::move(starting_) : std::make_unique<SdlDisplay>();
        sdl->PlaceOn(output_);
        // On failure the local display is destroyed and display_ stays null, so Screen() and
        // Keys() must not be used.
        if (auto failure = sdl->Open(options, log))
            return failure;
        display_ = std::move(sdl);
        // A signal may wake the loop from its sleep now.
        StopRequests::WakeLoop(true);
    }
    input_ = std::make_unique<Input>(*display_);
    return std::nullopt;
}

void Platform::EndOnFailure(const std::optional<ErrorReport>& failure)
{
    if (failure)
        EndProgram(failure->Text);
}

void Platform::Shutdown()
{
    // Signals stop waking the loop before the display is torn down.
    StopRequests::WakeLoop(false);
    if (display_)
        display_->ShowMouseCursor(true);
    if (input_) {
        input_->UnAcquireMouse();
        input_->UnAcquireKeyBoard();
    }
    sound_.Close();
    input_.reset();
    if (display_)
        display_->Close();
    display_.reset();
    starting_.reset();
    SDL_Quit();
}

int Platform::Finish(const std::string& message)
{
    Shutdown();
    // The tree is gone by now: a signal while the box waits ends the program at once.
    StopRequests::Disarm();
    // Shown after Shutdown, so a full-screen window no longer covers the box.
    ShowFailureMessage(message);
    return ExitStatusFor(message);
}

void Platform::EndProgram(const std::string& message) { std::exit(Finish(message)); }

} // namespace corvane
