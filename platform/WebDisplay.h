#pragma once
// The web build's display: the back buffer shown on the page's canvas. Only
// the changed tiles are handed to the page, which turns them into RGBA with
// a table of every RGB565 value and puts them on the canvas. The browser
// paces the frames (requestAnimationFrame), so nothing here waits.

#include "platform/ChangedTiles.h"
#include "platform/Display.h"

namespace corvane {

class WebDisplay final : public Display {
public:
    WebDisplay(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void OutputSize(std::int32_t& width, std::int32_t& height) const override;

    // The changed tiles to the canvas, found by comparing with the last
    // buffer sent; a buffer of a new size is sent whole.
    void FlipScreen(const Surface& backBuffer, std::span<const PixelRect> changed) override;
    using Display::FlipScreen;
    // The canvas was cleared or resized: the next flip sends everything.
    void ForgetScreen() { tiles_.ForgetScreen(); }
    // Whether the last flip changed anything on the canvas.
    bool LastFlipChanged() const { return lastFlipChanged_; }

    void WaitNextTick() override {}
    void WaitForInput(std::uint32_t) override {}
    void PumpEvents() override {}
    bool DisplayReady() const override { return true; }
    void WaitUntilReady() override {}
    bool QuitRequested() const override { return false; }
    void ShowMouseCursor(bool show) override { cursorShown_ = show; }
    bool SystemCursorShown() const override { return cursorShown_; }
    Letterbox PointerMapping() const override;
    void Close() override {}

private:
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t bufferWidth_ = 0;
    std::int32_t bufferHeight_ = 0;
    bool cursorShown_ = false;
    bool lastFlipChanged_ = false;
    ChangedTiles tiles_;
};

} // namespace corvane
