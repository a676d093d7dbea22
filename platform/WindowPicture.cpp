/*
 * Turns a window size and a buffer size into two tables, naming the buffer column behind each
 * picture column and the buffer row behind each picture row. Reset builds them, WindowRectOf
 * searches them to turn a buffer rectangle into window pixels, and Copy reads through them to
 * write those pixels. The search depends on both tables ascending. Reset has to run again when
 * either size changes, because Copy writes nothing for a buffer of another size than the tables
 * were built for.
 */
#include "platform/WindowPicture.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CORVANE_X86_VECTORS 1
#include <emmintrin.h>
#endif

namespace corvane {

void ToPixel32Row(std::uint32_t* to, const std::uint16_t* from, std::int32_t count)
{
    std::int32_t i = 0;
#if defined(CORVANE_X86_VECTORS)
    // Each channel widened in its 16-bit lane, then blue and green paired
    // and interleaved with red into 32-bit pixels.
    const __m128i six = _mm_set1_epi16(0x3F);
    const __m128i five = _mm_set1_epi16(0x1F);
    for (; i + 8 <= count; i += 8) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        // The logical shift fills with zeros, so red needs no mask as green and blue do.
        const __m128i r = _mm_srli_epi16(p, 11);
        const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), six);
        const __m128i b = _mm_and_si128(p, five);
        // Repeating the top bits below lets full strength reach 255: 31 becomes 248 | 7.
        const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
        const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4));
        const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
        // Each lane holds green above blue; interleaving then puts red in the upper half, giving
        // 0x00RRGGBB, the low four pixels before the high four.
        const __m128i gb = _mm_or_si128(_mm_slli_epi16(g8, 8), b8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi16(gb, r8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), _mm_unpackhi_epi16(gb, r8));
    }
#endif
    // Takes the last zero to seven pixels, or the whole row where the vector path is not built.
    for (; i < count; ++i)
        to[i] = ToPixel32(from[i], Pixel32Layout{});
}

namespace {

// The first index whose source is at least `source`, in an ascending map.
std::int32_t FirstAtLeast(const std::vector<std::int32_t>& map, std::int32_t source)
{
    // When no entry is large enough this is the map's length, so a rectangle reaching past the
    // buffer ends at the picture's edge.
    return static_cast<std::int32_t>(std::lower_bound(map.begin(), map.end(), source) - map.begin());
}

} // namespace

void WindowPicture::Reset(std::int32_t windowW, std::int32_t windowH, std::int32_t bufferW, std::int32_t bufferH)
{
    bufferW_ = bufferW;
    bufferH_ = bufferH;
    columnSource_.clear();
    rowSource_.clear();
    picture_ = {};
    oneToOne_ = false;
    // The tables are already cleared, so after an empty size WindowRectOf finds no pixels.
    if (windowW <= 0 || windowH <= 0 || bufferW <= 0 || bufferH <= 0)
        return;
    const Letterbox box = FitLetterbox(windowW, windowH, bufferW, bufferH);
    // The renderer's viewport: the scaled size rounded down, bars alike on
    // both sides.
    const auto shownW = static_cast<std::int32_t>(std::int64_t{bufferW} * box.WindowSpanX / box.BufferSpanX);
    // 480 rows with spans of 1366 to 640 come to 1024.5, cut to 1024.
    const auto shownH = static_cast<std::int32_t>(std::int64_t{bufferH} * box.WindowSpanY / box.BufferSpanY);
    for (std::int32_t x = box.OffsetX; x < std::min(windowW, box.OffsetX + shownW); ++x)
        columnSource_.push_back(std::min(WindowToBuffer(box, x, box.OffsetY).X, bufferW - 1));
    for (std::int32_t y = box.OffsetY; y < std::min(windowH, box.OffsetY + shownH); ++y)
        rowSource_.push_back(std::min(WindowToBuffer(box, box.OffsetX, y).Y, bufferH - 1));
    picture_ = {box.OffsetX, box.OffsetY, static_cast<std::int32_t>(columnSource_.size()),
                static_cast<std::int32_t>(rowSource_.size())};
    // Copy relies on this flag to read a buffer row as one unbroken run.
    oneToOne_ = picture_.W == bufferW && picture_.H == bufferH;
}

PixelRect WindowPicture::WindowRectOf(const PixelRect& rect) const
{
    // Both edges are searched alike, so neighbouring rectangles meet without gap or overlap. With
    // columns mapped 0, 0, 1, 1, the rectangle X 1, W 1 gives x0 = 2 and x1 = 4; in a shrunken
    // picture the width can be 0.
    const std::int32_t x0 = FirstAtLeast(columnSource_, rect.X);
    const std::int32_t x1 = FirstAtLeast(columnSource_, rect.X + rect.W);
    const std::int32_t y0 = FirstAtLeast(rowSource_, rect.Y);
    const std::int32_t y1 = FirstAtLeast(rowSource_, rect.Y + rect.H);
    return {picture_.X + x0, picture_.Y + y0, x1 - x0, y1 - y0};
}

PixelRect WindowPicture::Copy(const Surface& buffer, const PixelRect& rect, std::uint32_t* window,
                              std::int32_t pitch, const Pixel32Layout& layout) const
{
    if (buffer.Width != bufferW_ || buffer.Height != bufferH_)
        return {};
    const PixelRect out = WindowRectOf(rect);
    if (out.W <= 0 || out.H <= 0)
        return out;
    // Shifted so that columns[0] is the source of the first pixel written.
    const std::int32_t* __restrict columns = columnSource_.data() + (out.X - picture_.X);
    const Pixel32Layout shifts = layout;
    if (oneToOne_ && shifts.RedShift == 16 && shifts.GreenShift == 8 && shifts.BlueShift == 0) {
        // The picture shown pixel for pixel in the usual layout: contiguous
        // rows, converted many pixels at a time.
        for (std::int32_t row = 0; row < out.H; ++row) {
            const std::int32_t y = out.Y + row;
            const std::uint16_t* from = buffer.Row(rowSource_[static_cast<std::size_t>(y - picture_.Y)]) + columns[0];
            ToPixel32Row(window + static_cast<std::ptrdiff_t>(y) * pitch + out.X, from, out.W);
        }
        return out;
    }
    // Scaled pictures and other channel orders look up the source of each pixel.
    for (std::int32_t row = 0; row < out.H; ++row) {
        const std::int32_t y = out.Y + row;
        const std::uint16_t* __restrict from = buffer.Row(rowSource_[static_cast<std::size_t>(y - picture_.Y)]);
        std::uint32_t* __restrict to = window + static_cast<std::ptrdiff_t>(y) * pitch + out.X;
        for (std::int32_t column = 0; column < out.W; ++column)
            to[column] = ToPixel32(from[columns[column]], shifts);
    }
    return out;
}

} // namespace corvane
