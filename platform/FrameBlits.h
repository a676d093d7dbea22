#pragma once
// The blits of one frame placed once, in back-buffer pixels, then drawn
// inside each changed rectangle in their order, leaving out what a later
// blit covers with opaque pixels anyway: the cloth under a card, the cards
// of a stack under the one above. What is left out would be overwritten, so
// the pixels equal drawing every blit.

#include "platform/DrawState.h"
#include "platform/PixelRect.h"
#include "platform/Surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace corvane {

class FrameBlits final : public BlitRecorder {
public:
    static constexpr std::size_t Capacity = 1024;

    // Forgets the blits and what it knew of the pictures (the pictures may
    // have changed: call it whenever a frame is drawn whole).
    void Forget();
    // Starts a frame: no blits yet.
    void Clear();

    void Record(const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y, bool keyed) override;

    // More blits than there is room for were made: draw the frame instead.
    bool Overflowed() const { return overflowed_; }

    // Draws the blits inside rect of buffer.
    void DrawInside(Surface& buffer, const PixelRect& rect);

private:
    struct Placed {
        const Surface* Source = nullptr;
        BlitRect Rect;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        bool Keyed = false;
        PixelRect Opaque; // destination pixels it surely overwrites
    };
    // The parts of a rectangle of a picture every row (or every column) of
    // which is opaque, in the picture's pixels.
    struct Bands {
        const std::uint16_t* Pixels = nullptr;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        BlitRect Of;
        BlitRect Columns; // all rows opaque in these columns
        BlitRect Rows;    // all columns opaque in these rows
    };

    PixelRect OpaqueOf(const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y, bool keyed);
    const Bands& BandsOf(const Surface& source, const BlitRect& rect);

    std::array<Placed, Capacity> blits_{};
    std::size_t count_ = 0;
    // What each blit draws inside the rectangle being drawn.
    std::array<std::array<PixelRect, 4>, Capacity> pieces_{};
    std::array<std::uint8_t, Capacity> pieceCount_{};
    bool overflowed_ = false;
    static constexpr std::size_t MostPictures = 160;
    std::array<Bands, MostPictures> bands_{};
    std::size_t bandCount_ = 0;
};

} // namespace corvane
