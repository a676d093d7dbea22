#include "platform/Blitter.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {

namespace {

bool IsWholeSource(const BlitRect& r) { return r.Left == 0 && r.Top == 0 && r.Right == 0 && r.Bottom == 0; }

} // namespace

std::optional<BlitRect> AcceptedBlitRect(const Surface& destination, std::int32_t x, std::int32_t y,
                                         const Surface& source, const BlitRect& rect)
{
    const BlitRect r = IsWholeSource(rect) ? BlitRect{0, 0, source.Width, source.Height} : rect;
    if (r.Left >= r.Right || r.Top >= r.Bottom)
        return std::nullopt;
    if (r.Left < 0 || r.Top < 0 || r.Right > source.Width || r.Bottom > source.Height)
        return std::nullopt;
    // Compare against the room left so that nothing can overflow.
    if (x < 0 || y < 0 || x > destination.Width || y > destination.Height)
        return std::nullopt;
    if (r.Right - r.Left > destination.Width - x || r.Bottom - r.Top > destination.Height - y)
        return std::nullopt;
    return r;
}

void CopyRowKeyedPlain(std::uint16_t* destination, const std::uint16_t* source, std::int32_t count,
                       std::uint16_t key)
{
    for (std::int32_t i = 0; i < count; ++i) {
        if (source[i] != key)
            destination[i] = source[i];
    }
}

void CopyRowKeyed(std::uint16_t* destination, const std::uint16_t* source, std::int32_t count, std::uint16_t key)
{
    std::int32_t i = 0;
#if defined(__SSE2__)
    // Eight pixels at a time: keep the destination where the source is key.
    const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
    for (; i + 8 <= count; i += 8) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i transparent = _mm_cmpeq_epi16(s, keys);
        const __m128i mixed = _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), mixed);
    }
#endif
    CopyRowKeyedPlain(destination + i, source + i, count - i, key);
}

bool BltFast(Surface& destination, std::int32_t x, std::int32_t y, const Surface& source, const BlitRect& rect,
             bool keyed, KeyedLoop loop)
{
    const std::optional<BlitRect> accepted = AcceptedBlitRect(destination, x, y, source, rect);
    if (!accepted)
        return false;
    const BlitRect r = *accepted;
    const std::int32_t width = r.Right - r.Left;
    const std::int32_t rows = r.Bottom - r.Top;
    const bool useKey = keyed && source.HasKey;
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::uint16_t* from = source.Row(r.Top + row) + r.Left;
        std::uint16_t* to = destination.Row(y + row) + x;
        if (!useKey)
            std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(std::uint16_t));
        else if (loop == KeyedLoop::Vector)
            CopyRowKeyed(to, from, width, source.Key);
        else
            CopyRowKeyedPlain(to, from, width, source.Key);
    }
    return true;
}

} // namespace corvane
