#pragma once
// What the game needs of a display: a flip that shows a finished back buffer
// at the display's pace, the window's readiness and its close.

#include "platform/PointerMapping.h"
#include "platform/Surface.h"

#include <cstdint>

namespace corvane {

struct DisplayOptions {
    std::int32_t Width = 800; // the back buffer's size
    std::int32_t Height = 600;
    bool FullScreen = true; // the whole desktop; false: a window of Width x Height
};

class Display {
public:
    virtual ~Display() = default;

    // The table's size, as opened.
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    // The pixels the picture may fill now (the whole desktop, or the window's
    // client area); the table is drawn at the scale that fits them.
    virtual void OutputSize(std::int32_t& width, std::int32_t& height) const
    {
        width = Width();
        height = Height();
    }

    // Shows the back buffer (RGB565, the table at any scale) and returns no
    // sooner than the next refresh tick.
    virtual void FlipScreen(const Surface& backBuffer) = 0;

    // Sleeps until the next refresh tick: the pace of a frame not presented.
    virtual void WaitNextTick() = 0;

    // Sleeps until an input or window event is pending or `milliseconds`
    // have passed, whichever comes first; the event stays for PumpEvents.
    virtual void WaitForInput(std::uint32_t milliseconds) = 0;

    // Lets the system process pending window events (close, minimise, ...).
    virtual void PumpEvents() = 0;

    // False while the window is minimised or hidden.
    virtual bool DisplayReady() const = 0;

    // Blocks on window events until the display is ready or a quit was
    // requested, without spinning.
    virtual void WaitUntilReady() = 0;

    // The window was closed (or the session asked the program to end): the
    // game ends as on Escape.
    virtual bool QuitRequested() const = 0;

    // Whether the window lost the keyboard focus since the last call.
    virtual bool TakeFocusLoss() { return false; }

    virtual void ShowMouseCursor(bool show) = 0;
    virtual bool SystemCursorShown() const = 0;

    // How a window position maps into the back buffer now.
    virtual Letterbox PointerMapping() const = 0;

    // Leaves full screen and closes the window; a second call does nothing.
    virtual void Close() = 0;
};

} // namespace corvane
