#include "platform/SdlDisplay.h"
#include "platform/WindowIcon.h"
#include "platform/WindowManagerCheck.h"

#include "platform/FullScreenKeys.h"

#include "platform/DisplayPath.h"

#include <SDL.h>

#include <algorithm>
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

// Full screen is asked of the window manager; without one the window covers
// the desktop itself.
SDL_Window* CreateGameWindow(const DisplayOptions& options, bool windowManager)
{
    SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), options.Width,
                   options.Height};
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.FullScreen) {
        // Placed over the whole desktop already, whoever else acts on it.
        if (SDL_GetDisplayBounds(0, &place) != 0)
            place = {0, 0, options.Width, options.Height};
        flags |= windowManager ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_BORDERLESS;
    }
    return SDL_CreateWindow("Corvane", place.x, place.y, place.w, place.h, flags);
}

// The OpenGL renderer string of an OpenGL renderer ("" for another kind).
std::string GlRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr)
        return {};
    if (std::strcmp(info.name, "software") == 0)
        return "software";
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(GlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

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
    log.Step("video started");
}

void SdlDisplay::ExpectedOutputSize(const DisplayOptions& options, std::int32_t& width, std::int32_t& height) const
{
    width = options.Width;
    height = options.Height;
    SDL_Rect desktop{};
    if (options.FullScreen && videoStarted_ && SDL_GetDisplayBounds(0, &desktop) == 0) {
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
    textureWidth_ = options.Width;
    textureHeight_ = options.Height;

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
    window_ = CreateGameWindow(options, windowManager_);
    coversDesktop_ = options.FullScreen && !windowManager_;
    if (window_ == nullptr) {
        ErrorReport f = OpenFailure(DisplayError::Window);
        Close();
        return f;
    }
    SetGameWindowIcon(window_);
    log_.Step("window created");
    if (auto f = OpenPresentPath(options)) {
        Close();
        return *f;
    }
    tiles_.Reset(textureWidth_, textureHeight_);

    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    const int rate = (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0) ? mode.refresh_rate : 0;
    pacer_ = FramePacer(FramePacer::PeriodForRate(rate));
    cursorShown_ = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    PumpEvents();
    return std::nullopt;
}

std::optional<ErrorReport> SdlDisplay::OpenPresentPath(const DisplayOptions& options)
{
    const DisplayPathChoice choice = ChooseDisplayPath(std::getenv(DisplayPathVariable), HasRenderNode());
    if (choice.Path == DisplayPath::Software) {
        if (presenter_.Attach(window_, textureWidth_, textureHeight_)) {
            path_ = DisplayPath::Software;
            log_.Step(std::string("display path: ") + std::string(DisplayPathName(path_)) +
                      (choice.Forced ? ", forced" : ", no GPU render device"));
            return std::nullopt;
        }
        // No usable window surface: the renderer is the only way left.
        SDL_DestroyWindow(window_);
        window_ = CreateGameWindow(options, windowManager_);
        if (window_ == nullptr)
            return OpenFailure(DisplayError::Window);
    }
    if (auto f = OpenRenderer())
        return f;
    path_ = DisplayPath::Gpu;
    const std::string gl = GlRendererName(renderer_);
    if (choice.CheckRenderer && IsSoftwareRasteriser(gl)) {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        texture_ = nullptr;
        renderer_ = nullptr;
        // A window that held an OpenGL renderer is made anew for its surface.
        SDL_DestroyWindow(window_);
        window_ = CreateGameWindow(options, windowManager_);
        if (window_ == nullptr)
            return OpenFailure(DisplayError::Window);
        if (presenter_.Attach(window_, textureWidth_, textureHeight_)) {
            path_ = DisplayPath::Software;
            log_.Step(std::string("display path: ") + std::string(DisplayPathName(path_)) + ", OpenGL renderer is " +
                      gl);
            return std::nullopt;
        }
        if (auto f = OpenRenderer())
            return f;
    }
    log_.Step(std::string("display path: ") + std::string(DisplayPathName(path_)) + (choice.Forced ? ", forced" : "") +
              (gl.empty() ? "" : ", OpenGL renderer is " + gl));
    return std::nullopt;
}

std::optional<ErrorReport> SdlDisplay::OpenRenderer()
{
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr)
        return OpenFailure(DisplayError::Renderer);
    if (SDL_RenderSetLogicalSize(renderer_, textureWidth_, textureHeight_) != 0)
        return OpenFailure(DisplayError::LogicalSize);
    return CreateTexture();
}

std::optional<ErrorReport> SdlDisplay::CreateTexture()
{
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, textureWidth_,
                                 textureHeight_);
    if (texture_ == nullptr)
        return OpenFailure(DisplayError::Texture);
    // The picture is scaled by a non-integer factor on most screens.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return std::nullopt;
}

void SdlDisplay::FlipScreen(const Surface& backBuffer)
{
    if (window_ == nullptr)
        return;
    // A back buffer made for a new scale gets a texture (or a window picture)
    // of its size, shown pixel for pixel when it fits the output exactly.
    if ((backBuffer.Width != textureWidth_ || backBuffer.Height != textureHeight_) && backBuffer.Width > 0 &&
        backBuffer.Height > 0) {
        textureWidth_ = backBuffer.Width;
        textureHeight_ = backBuffer.Height;
        tiles_.Reset(textureWidth_, textureHeight_);
        if (path_ == DisplayPath::Software) {
            presenter_.Attach(window_, textureWidth_, textureHeight_);
        } else if (renderer_ != nullptr) {
            SDL_RenderSetLogicalSize(renderer_, textureWidth_, textureHeight_);
            if (CreateTexture())
                return;
        }
    }
    if (backBuffer.Width != textureWidth_ || backBuffer.Height != textureHeight_) {
        SleepUntilNextTick();
        return;
    }
    // Only the tiles that differ from the frame on screen are sent; the
    // window surface then shows an unchanged frame without any present.
    const std::span<const PixelRect> changed = tiles_.Compare(backBuffer);
    if (path_ == DisplayPath::Software) {
        presenter_.Present(backBuffer, changed);
    } else if (renderer_ != nullptr) {
        const int pitch = backBuffer.Pitch * static_cast<int>(sizeof(std::uint16_t));
        for (const PixelRect& r : changed) {
            const SDL_Rect area{r.X, r.Y, r.W, r.H};
            SDL_UpdateTexture(texture_, &area, backBuffer.Row(r.Y) + r.X, pitch);
        }
        // The texture holds the whole frame: the present itself is whole,
        // as the window's buffers need after a loss.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_); // the bars beside the picture
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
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
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED && path_ == DisplayPath::Software)
            presenter_.Repaint();
        // Back from hidden or minimised: the next flip sends the whole frame.
        if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
            tiles_.ForgetScreen();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && path_ == DisplayPath::Software) {
            // SDL drops the window surface on every size event, even one of
            // the same size (a window mapped again): the frame on screen is
            // painted anew into the new one.
            presenter_.Attach(window_, textureWidth_, textureHeight_);
            if (const Surface* shown = tiles_.Shown()) {
                const PixelRect whole{0, 0, shown->Width, shown->Height};
                presenter_.Present(*shown, std::span<const PixelRect>(&whole, 1));
            }
        }
        break;
    case SDL_KEYDOWN:
        if (IsFullScreenSwitch(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0))
            SwitchFullScreen();
        break;
    case SDL_RENDER_DEVICE_RESET:
        // Textures are gone with the device; the next flip uploads anew.
        if (renderer_ != nullptr) {
            CreateTexture();
            tiles_.ForgetScreen();
        }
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
    int w = 0;
    int h = 0;
    if (renderer_ != nullptr) {
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
            return;
    } else if (window_ != nullptr) {
        // The software path has no renderer: its window surface is the output.
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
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

void SdlDisplay::CloseWindow()
{
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_); // leaves full screen with it
    texture_ = nullptr;
    renderer_ = nullptr;
    presenter_.Detach();
    window_ = nullptr;
}

} // namespace corvane
