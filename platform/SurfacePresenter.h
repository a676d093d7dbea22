#pragma once
// The software display path: the back buffer's changed rectangles scaled
// into the window's own surface, converted to its 32 bits there only, and
// sent with SDL_UpdateWindowSurfaceRects, with no renderer (and no OpenGL)
// at all.

#include "platform/Presenter.h"
#include "platform/WindowPicture.h"

#include <SDL.h>

#include <vector>

namespace corvane {

class SurfacePresenter final : public Presenter {
public:
    // Rectangles sent one by one in a present; more go as the whole surface.
    static constexpr std::size_t MostRects = 64;

    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

    // Takes the window's surface (window-surface acceleration off). False
    // when SDL gives none or not one of 32 bits with 8-bit channels.
    bool Fit(std::int32_t bufferW, std::int32_t bufferH) override;

    // Writes the rectangles of the back buffer into the window surface and
    // sends those parts to the screen; the first present after Fit sends the
    // whole surface, with the bars Fit painted.
    void Present(const Surface& buffer, std::span<const PixelRect> changed) override;

    bool OutputSize(std::int32_t& width, std::int32_t& height) const override;

    // The surface still holds the picture: it is sent again.
    void Uncovered() override;
    // SDL drops the window surface on every size event: a new one is taken,
    // black, and the picture is lost.
    bool Resized() override;

    // For tests: the window surface as presented.
    const SDL_Surface* WindowSurface() const { return surface_; }
    const WindowPicture& Picture() const { return picture_; }

private:
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr; // owned by the window
    std::int32_t bufferW_ = 0;
    std::int32_t bufferH_ = 0;
    Pixel32Layout layout_;
    WindowPicture picture_;
    bool wholeToSend_ = false;   // bars painted, nothing sent yet
    std::vector<SDL_Rect> sent_; // room for MostRects, made once
};

} // namespace corvane
