#pragma once
// The software display path: the back buffer's changed rectangles scaled
// into the window's own surface and sent with SDL_UpdateWindowSurfaceRects,
// with no renderer (and no OpenGL) at all.

#include "platform/ChangedTiles.h"
#include "platform/Surface.h"
#include "platform/WindowPicture.h"

#include <SDL.h>

#include <span>
#include <vector>

namespace corvane {

class SurfacePresenter {
public:
    // Takes the window's surface (window-surface acceleration off). False
    // when SDL gives none or not one of 32 bits with 8-bit channels.
    bool Attach(SDL_Window* window, std::int32_t bufferW, std::int32_t bufferH);
    void Detach();
    bool Attached() const { return surface_ != nullptr; }

    // Writes the rectangles of the back buffer into the window surface and
    // sends those parts to the screen; the first present after Attach sends
    // the whole surface, with the bars Attach painted.
    void Present(const Surface& buffer, std::span<const PixelRect> changed);

    // The window was uncovered: the surface still holds the picture.
    void Repaint();

    // For tests: the window surface as presented.
    const SDL_Surface* WindowSurface() const { return surface_; }
    const WindowPicture& Picture() const { return picture_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    Pixel32Layout layout_;
    WindowPicture picture_;
    bool wholeToSend_ = false; // bars painted, nothing sent yet
    std::vector<SDL_Rect> sent_; // room for every tile, made once
};

} // namespace corvane
