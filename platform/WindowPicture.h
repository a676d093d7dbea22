#pragma once
// The back buffer scaled into a 32-bit window picture, a rectangle at a
// time: each window pixel of the letterboxed picture takes the back-buffer
// pixel that the pointer mapping gives for it (nearest neighbour), so
// rectangles presented one by one give exactly the pixels of a whole
// present.

#include "platform/PixelRect.h"
#include "platform/PointerMapping.h"
#include "platform/Surface.h"

#include <cstdint>
#include <vector>

namespace corvane {

// Where the 8-bit red, green and blue of a 32-bit pixel sit.
struct Pixel32Layout {
    std::uint32_t RedShift = 16;
    std::uint32_t GreenShift = 8;
    std::uint32_t BlueShift = 0;
};

// RGB565 to 8 bits a channel, the top bits repeated below.
constexpr std::uint32_t ToPixel32(std::uint16_t p, const Pixel32Layout& layout)
{
    const std::uint32_t r = (p >> 11) & 0x1F;
    const std::uint32_t g = (p >> 5) & 0x3F;
    const std::uint32_t b = p & 0x1F;
    return (((r << 3) | (r >> 2)) << layout.RedShift) | (((g << 2) | (g >> 4)) << layout.GreenShift) |
           (((b << 3) | (b >> 2)) << layout.BlueShift);
}

// count pixels of a row converted with ToPixel32 in the usual layout (red
// at 16, green at 8, blue at 0), eight at a time where the processor can.
void ToPixel32Row(std::uint32_t* to, const std::uint16_t* from, std::int32_t count);

class WindowPicture {
public:
    // A back buffer of bufferW x bufferH in a window of windowW x windowH.
    void Reset(std::int32_t windowW, std::int32_t windowH, std::int32_t bufferW, std::int32_t bufferH);

    // The window rectangle the picture covers (the rest are bars).
    PixelRect Picture() const { return picture_; }

    // The window pixels whose back-buffer pixel lies in `rect`.
    PixelRect WindowRectOf(const PixelRect& rect) const;

    // Writes the window pixels of back-buffer rectangle `rect` into `window`
    // (pitch in pixels); returns the window rectangle written.
    PixelRect Copy(const Surface& buffer, const PixelRect& rect, std::uint32_t* window, std::int32_t pitch,
                   const Pixel32Layout& layout) const;

private:
    std::int32_t bufferW_ = 0;
    std::int32_t bufferH_ = 0;
    PixelRect picture_;
    bool oneToOne_ = false; // the picture is the buffer's own size
    std::vector<std::int32_t> columnSource_; // back-buffer x of each picture column
    std::vector<std::int32_t> rowSource_;    // back-buffer y of each picture row
};

} // namespace corvane
