#pragma once
// A display without a window, for tests and tools: a flip keeps a copy of the
// back buffer, which can be saved as an image. It never waits.

#include "platform/Display.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

class HeadlessDisplay final : public Display {
public:
    explicit HeadlessDisplay(const DisplayOptions& options = {});

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    using Display::FlipScreen;
    // Copies the changed rectangles only, as a screen would receive them.
    void FlipScreen(const Surface& backBuffer, std::span<const PixelRect> changed) override;
    void WaitNextTick() override {}
    // Returns at once; the request is kept for tests.
    void WaitForInput(std::uint32_t milliseconds) override
    {
        ++inputWaits_;
        lastInputWait_ = milliseconds;
    }
    void PumpEvents() override {}
    bool DisplayReady() const override { return ready_; }
    // Returns at once, as if the user had come back to the game.
    void WaitUntilReady() override { ready_ = true; }
    bool QuitRequested() const override { return quit_; }
    void ShowMouseCursor(bool show) override { cursorShown_ = show; }
    bool SystemCursorShown() const override { return cursorShown_; }
    Letterbox PointerMapping() const override { return {}; }
    void Close() override {}

    // The last flipped picture (all black before the first flip); a copy
    // with Pitch = Width.
    const Surface& LastFrame() const { return last_; }
    std::int64_t FlipCount() const { return flips_; }
    // How often the loop asked to sleep until input, and for how long last.
    std::int64_t InputWaits() const { return inputWaits_; }
    std::uint32_t LastInputWait() const { return lastInputWait_; }

    // Writes the last flipped picture; PNG when the path ends in ".png",
    // otherwise BMP. Returns the error text on failure.
    std::optional<std::string> SaveFrame(const std::string& path) const;

    // Lets tests play the window's part.
    void SetReady(bool ready) { ready_ = ready; }
    void RequestQuit() { quit_ = true; }

private:
    std::int32_t width_;
    std::int32_t height_;
    Surface last_;
    std::int64_t flips_ = 0;
    std::int64_t inputWaits_ = 0;
    std::uint32_t lastInputWait_ = 0;
    bool ready_ = true;
    bool quit_ = false;
    bool cursorShown_ = true;
};

// Writes an RGB565 surface as PNG (path ending in ".png") or BMP.
std::optional<std::string> SaveSurfaceImage(const Surface& surface, const std::string& path);

} // namespace corvane
