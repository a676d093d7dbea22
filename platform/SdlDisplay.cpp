#include "platform/SdlDisplay.h"

#include "platform/FullScreenKeys.h"
#include "platform/OutputChoice.h"
#include "platform/SurfacePresenter.h"
#include "platform/TexturePresenter.h"
#include "platform/WindowIcon.h"
#include "platform/WindowManagerCheck.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace corvane {

namespace {

ErrorReport OpenFailure(DisplayError step)
{
    return MakeErrorReport(DirectXHeading, static_cast<std::int32_t>(step), SDL_GetError());
}

void SetVideoHints()
{
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window class the desktop file names. SDL reads it from the
    // environment when video starts; a class the user chose stays.
    setenv("SDL_VIDEO_X11_WMCLASS", "corvane", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "corvane", 0);
}

// Without a display server SDL 2.26 falls back to its offscreen driver: the
// game would run where nobody can see it or end it. Only a driver the user
// names in SDL_VIDEODRIVER may be one that shows nothing.
const char* InvisibleDriverNotAsked()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return nullptr;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && std::strstr(asked, driver) != nullptr)
        return nullptr;
    return driver;
}

// On the given output. Full screen is asked of the window
// manager; without one the window covers the output itself.
SDL_Window* CreateGameWindow(const DisplayOptions& options, bool windowManager, int output)
{
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(output));
    SDL_Rect place{centred, centred, options.Width, options.Height};
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.FullScreen) {
        // Placed over the whole output already, whoever else acts on it.
        if (SDL_GetDisplayBounds(output, &place) != 0)
            place = {0, 0, options.Width, options.Height};
        flags |= windowManager ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_BORDERLESS;
    }
    return SDL_CreateWindow("Corvane", place.x, place.y, place.w, place.h, flags);
}

// The ways of presenting to try, in order, each on a window of its own: the
// window surface falls back to the renderer; a renderer that turns out to
// rasterise in software gives way to the window surface, and that again to
// the renderer. A renderer that cannot be made ends the open.
struct PresenterTry {
    DisplayPath Path;
    bool CheckRenderer; // a software rasteriser is turned down
};
constexpr std::array<PresenterTry, 2> SoftwareFirst = {{{DisplayPath::Software, false}, {DisplayPath::Gpu, false}}};
constexpr std::array<PresenterTry, 3> GpuFirst = {
    {{DisplayPath::Gpu, true}, {DisplayPath::Software, false}, {DisplayPath::Gpu, false}}};

} // namespace

SdlDisplay::SdlDisplay() : pacer_(FramePacer::PeriodForRate(0)) {}

SdlDisplay::~SdlDisplay() { Close(); }

void SdlDisplay::StartVideo(RunLog log)
{
    if (videoStarted_)
        return;
    SetVideoHints();
    goneWindowMessages_.Hold();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        videoError_ = SDL_GetError();
        goneWindowMessages_.Release();
        return;
    }
    videoError_.reset();
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    log.Step(std::string("video started: ") + (driver != nullptr ? driver : "no driver"));
}

void SdlDisplay::ExpectedOutputSize(const DisplayOptions& options, std::int32_t& width, std::int32_t& height) const
{
    width = options.Width;
    height = options.Height;
    SDL_Rect desktop{};
    if (options.FullScreen && videoStarted_ && SDL_GetDisplayBounds(SdlOutputHolding(near_), &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    }
}

std::optional<ErrorReport> SdlDisplay::Open(const DisplayOptions& options, RunLog log)
{
    CloseWindow();
    log_ = log;
    quit_ = false;
    presented_ = false;
    width_ = options.Width;
    height_ = options.Height;
    bufferWidth_ = options.Width;
    bufferHeight_ = options.Height;

    StartVideo(log_);
    if (!videoStarted_) {
        SDL_SetError("%s", videoError_.value_or("").c_str());
        return OpenFailure(DisplayError::VideoInit);
    }
    if (const char* driver = InvisibleDriverNotAsked()) {
        const std::string name = driver;
        Close();
        SDL_SetError("No display found (SDL offers only its %s video driver)", name.c_str());
        return OpenFailure(DisplayError::VideoInit);
    }

    windowManager_ = DesktopHasWindowManager();
    output_ = SdlOutputHolding(near_);
    coversDesktop_ = options.FullScreen && !windowManager_;
    if (auto f = OpenPresenter(options)) {
        Close();
        return *f;
    }
    tiles_.Reset(bufferWidth_, bufferHeight_);

    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    const int rate = (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0) ? mode.refresh_rate : 0;
    pacer_ = FramePacer(FramePacer::PeriodForRate(rate));
    cursorShown_ = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    PumpEvents();
    return std::nullopt;
}

std::optional<ErrorReport> SdlDisplay::OpenPresenter(const DisplayOptions& options)
{
    const DisplayPathChoice choice = ChooseDisplayPath(std::getenv(DisplayPathVariable), HasRenderNode());
    const std::span<const PresenterTry> tries =
        choice.Path == DisplayPath::Software ? std::span<const PresenterTry>(SoftwareFirst) : GpuFirst;
    std::string gl; // the first renderer's OpenGL renderer string
    for (std::size_t i = 0; i < tries.size(); ++i) {
        if (auto f = MakeWindow(options))
            return f;
        if (i == 0)
            log_.Step("window created on output " + std::to_string(output_ + 1) + " of " +
                      std::to_string(SDL_GetNumVideoDisplays()));
        if (tries[i].Path == DisplayPath::Software) {
            auto surface = std::make_unique<SurfacePresenter>(window_);
            if (!surface->Fit(bufferWidth_, bufferHeight_))
                continue;
            presenter_ = std::move(surface);
            path_ = DisplayPath::Software;
            log_.Step(std::string("display path: ") + std::string(DisplayPathName(path_)) +
                      (!gl.empty() ? ", OpenGL renderer is " + gl
                                   : (choice.Forced ? ", forced" : ", no GPU render device")));
            return std::nullopt;
        }
        auto texture = std::make_unique<TexturePresenter>(window_);
        if (auto f = texture->Open(bufferWidth_, bufferHeight_))
            return f;
        if (gl.empty())
            gl = texture->GlRenderer();
        if (tries[i].CheckRenderer && choice.CheckRenderer && IsSoftwareRasteriser(gl))
            continue;
        presenter_ = std::move(texture);
        path_ = DisplayPath::Gpu;
        log_.Step(std::string("display path: ") + std::string(DisplayPathName(path_)) +
                  (choice.Forced ? ", forced" : "") + (gl.empty() ? "" : ", OpenGL renderer is " + gl));
        return std::nullopt;
    }
    return OpenFailure(DisplayError::Renderer); // the last try is a renderer: not reached
}

// Every way of presenting gets a window of its own: one that held an OpenGL
// renderer or gave out its surface serves the other way badly.
std::optional<ErrorReport> SdlDisplay::MakeWindow(const DisplayOptions& options)
{
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    window_ = CreateGameWindow(options, windowManager_, output_);
    if (window_ == nullptr)
        return OpenFailure(DisplayError::Window);
    SetGameWindowIcon(window_);
    return std::nullopt;
}

void SdlDisplay::FlipScreen(const Surface& backBuffer)
{
    if (presenter_ == nullptr)
        return;
    // A back buffer made for a new scale gets a texture (or a window picture)
    // of its size, shown pixel for pixel when it fits the output exactly.
    if ((backBuffer.Width != bufferWidth_ || backBuffer.Height != bufferHeight_) && backBuffer.Width > 0 &&
        backBuffer.Height > 0) {
        bufferWidth_ = backBuffer.Width;
        bufferHeight_ = backBuffer.Height;
        tiles_.Reset(bufferWidth_, bufferHeight_);
        if (!presenter_->Fit(bufferWidth_, bufferHeight_)) {
            SleepUntilNextTick();
            return;
        }
    }
    if (backBuffer.Width != bufferWidth_ || backBuffer.Height != bufferHeight_) {
        SleepUntilNextTick();
        return;
    }
    // Only the tiles that differ from the frame on screen are sent; the
    // window surface then shows an unchanged frame without any present.
    const std::span<const PixelRect> changed = tiles_.Compare(backBuffer);
    presenter_->Present(backBuffer, changed);
    // Logged here, as the picture leaves, before the wait for the next tick.
    if (!presented_ && !changed.empty()) {
        presented_ = true;
        log_.Step("first frame presented");
    }
    SleepUntilNextTick();
}

void SdlDisplay::WaitNextTick() { SleepUntilNextTick(); }

void SdlDisplay::WaitForInput(std::uint32_t milliseconds)
{
    if (!videoStarted_)
        return;
    constexpr std::uint32_t Longest = 0x7FFFFFFF;
    // A null event only looks: the event stays queued for PumpEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(milliseconds, Longest)));
}

void SdlDisplay::SleepUntilNextTick()
{
    std::this_thread::sleep_until(pacer_.NextWake(FramePacer::Clock::now()));
}

void SdlDisplay::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            quit_ = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            focusLost_ = true;
        // Back from hidden or minimised: the next flip sends the whole frame.
        if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
            tiles_.ForgetScreen();
        if (presenter_ == nullptr)
            break;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            presenter_->Uncovered();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            presenter_->Resized(tiles_.Shown());
        break;
    case SDL_KEYDOWN:
        if (IsFullScreenSwitch(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0))
            SwitchFullScreen();
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (presenter_ != nullptr && presenter_->DeviceReset())
            tiles_.ForgetScreen();
        break;
    default:
        break;
    }
}

bool SdlDisplay::FullScreen() const
{
    if (window_ == nullptr)
        return false;
    if (!windowManager_)
        return coversDesktop_;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlDisplay::SwitchFullScreen()
{
    if (window_ == nullptr)
        return;
    if (!windowManager_) {
        CoverDesktop(!coversDesktop_);
        return;
    }
    SDL_SetWindowFullscreen(window_, FullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Without a window manager: borderless over the whole desktop, or a framed
// window of the game's size in its middle.
void SdlDisplay::CoverDesktop(bool cover)
{
    SDL_Rect desktop{};
    const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayBounds(index, &desktop) != 0)
        return;
    const SDL_Rect place = cover ? desktop
                                 : SDL_Rect{desktop.x + (desktop.w - width_) / 2, desktop.y + (desktop.h - height_) / 2,
                                            width_, height_};
    SDL_SetWindowBordered(window_, cover ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
    coversDesktop_ = cover;
}

void SdlDisplay::OutputSize(std::int32_t& width, std::int32_t& height) const
{
    width = width_;
    height = height_;
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (presenter_ == nullptr || !presenter_->OutputSize(w, h))
        return;
    if (w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

void SdlDisplay::PumpEvents()
{
    if (!videoStarted_)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event);
}

bool SdlDisplay::DisplayReady() const
{
    if (window_ == nullptr)
        return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void SdlDisplay::WaitUntilReady()
{
    PumpEvents();
    SDL_Event event;
    while (window_ != nullptr && !quit_ && !DisplayReady()) {
        if (SDL_WaitEvent(&event) == 0)
            return;
        HandleEvent(event);
    }
}

bool SdlDisplay::TakeFocusLoss()
{
    const bool lost = focusLost_;
    focusLost_ = false;
    return lost;
}

void SdlDisplay::ShowMouseCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = show;
}

Letterbox SdlDisplay::PointerMapping() const
{
    if (window_ == nullptr)
        return {};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return FitLetterbox(w, h, width_, height_);
}

void SdlDisplay::Close()
{
    CloseWindow();
    if (videoStarted_) {
        SDL_ShowCursor(SDL_ENABLE);
        cursorShown_ = true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        goneWindowMessages_.Release();
        videoStarted_ = false;
    }
}

SDL_Renderer* SdlDisplay::Renderer() const { return window_ != nullptr ? SDL_GetRenderer(window_) : nullptr; }

const SurfacePresenter* SdlDisplay::SurfacePath() const
{
    return presenter_ != nullptr && path_ == DisplayPath::Software ? static_cast<const SurfacePresenter*>(presenter_.get())
                                                                  : nullptr;
}

void SdlDisplay::CloseWindow()
{
    presenter_.reset(); // its renderer and texture before the window
    if (window_ != nullptr)
        SDL_DestroyWindow(window_); // leaves full screen with it
    window_ = nullptr;
}

} // namespace corvane
