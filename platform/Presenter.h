#pragma once
// How the frames of the game window reach the screen, chosen once when the
// display opens: the window's own surface (SurfacePresenter) or a streaming
// texture drawn by an SDL renderer (TexturePresenter).

#include "platform/PixelRect.h"
#include "platform/Surface.h"

#include <cstdint>
#include <span>

namespace corvane {

class Presenter {
public:
    virtual ~Presenter() = default;

    // Made for a back buffer of bufferW x bufferH, when the table's scale
    // changes; false when it cannot be.
    virtual bool Fit(std::int32_t bufferW, std::int32_t bufferH) = 0;

    // Shows buffer, of which only the `changed` rectangles differ from the
    // frame on screen.
    virtual void Present(const Surface& buffer, std::span<const PixelRect> changed) = 0;

    // The pixels the picture may fill; false when they cannot be told.
    virtual bool OutputSize(std::int32_t& width, std::int32_t& height) const = 0;

    // The window was uncovered.
    virtual void Uncovered() {}
    // The window's size changed (also to the same size, when it is mapped
    // again): true when the picture on screen is lost with it.
    virtual bool Resized() { return false; }
    // The render device was reset: true when the frame on screen is lost.
    virtual bool DeviceReset() { return false; }
};

} // namespace corvane
