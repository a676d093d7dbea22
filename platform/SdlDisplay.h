#pragma once
// The SDL2 display: a window titled "Corvane" over a whole output (no mode
// change) or an 800x600 window, on the output the options name. Each flip sends only the parts of the back
// buffer that changed, scaled with its aspect kept: into the window surface
// where OpenGL would run in software, else into a streaming RGB565 texture.

#include "platform/ChangedTiles.h"
#include "platform/Display.h"
#include "platform/DisplayPath.h"
#include "platform/ErrorReport.h"
#include "platform/FramePacer.h"
#include "platform/GoneWindowMessages.h"
#include "platform/OutputChoice.h"
#include "platform/Presenter.h"
#include "platform/RunLog.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace corvane {

class SurfacePresenter;

inline constexpr std::string_view DirectXHeading = "Error in function DirectX() ";

// Error numbers of a failed open: the step that failed; the description is
// SDL's.
enum class DisplayError : std::int32_t {
    VideoInit = 1,
    Window = 2,
    Renderer = 3,
    LogicalSize = 4,
    Texture = 5,
    ConnectionLost = 6, // the X server went away
};

class SdlDisplay final : public Display {
public:
    SdlDisplay();
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // The window opens on the output that holds the point (the first
    // without one).
    void PlaceOn(std::optional<DesktopPoint> point) { near_ = point; }

    // Starts SDL's video, ahead of Open so that it may overlap other work of
    // the start; Open reports its failure.
    void StartVideo(RunLog log = RunLog());
    // The output size Open will give for options, as far as it can be told
    // before: the output's for full screen (once video has started).
    void ExpectedOutputSize(const DisplayOptions& options, std::int32_t& width, std::int32_t& height) const;

    // Opens the window; on failure everything opened so far is closed again.
    std::optional<ErrorReport> Open(const DisplayOptions& options, RunLog log = RunLog());

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void OutputSize(std::int32_t& width, std::int32_t& height) const override;
    void FlipScreen(const Surface& backBuffer) override;
    void WaitNextTick() override;
    void WaitForInput(std::uint32_t milliseconds) override;
    void PumpEvents() override;
    bool DisplayReady() const override;
    void WaitUntilReady() override;
    bool QuitRequested() const override { return quit_; }
    bool TakeFocusLoss() override;
    void ShowMouseCursor(bool show) override;
    bool SystemCursorShown() const override { return cursorShown_; }
    Letterbox PointerMapping() const override;
    void Close() override;

    // Full screen or a window, as F11 and Alt+Enter switch it.
    bool FullScreen() const;
    void SwitchFullScreen();

    // For tests and diagnostics.
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const; // null on the window surface
    DisplayPath Path() const { return path_; }
    // The window-surface presenter; null on the other path.
    const SurfacePresenter* SurfacePath() const;
    FramePacer::Clock::duration RefreshPeriod() const { return pacer_.Period(); }

private:
    std::optional<ErrorReport> OpenPresenter(const DisplayOptions& options);
    std::optional<ErrorReport> MakeWindow(const DisplayOptions& options);
    void CoverDesktop(bool cover);
    void CloseWindow();
    void HandleEvent(const SDL_Event& event);
    void SleepUntilNextTick();

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_; // with the window, for its life
    std::int32_t bufferWidth_ = 0; // the back buffer's size: the table at its scale
    std::int32_t bufferHeight_ = 0;
    DisplayPath path_ = DisplayPath::Gpu;
    ChangedTiles tiles_;
    bool videoStarted_ = false;
    GoneWindowMessages goneWindowMessages_; // held while video runs
    std::optional<std::string> videoError_; // SDL's words when video did not start
    std::optional<DesktopPoint> near_;
    int output_ = 0;             // SDL's index of the output that holds it
    bool windowManager_ = true;  // false: full screen is a window over the desktop
    bool coversDesktop_ = false; // that window, when there is no window manager
    bool quit_ = false;
    bool presented_ = false; // a first frame has been sent
    bool cursorShown_ = true;
    bool focusLost_ = false;
    FramePacer pacer_;
    RunLog log_;
};

} // namespace corvane
