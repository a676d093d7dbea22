/*
 * Checks a blit once as a whole, then copies it row by row without further tests. BltFast relies
 * on AcceptedBlitRect for every bound, so the row pointers are formed only after acceptance.
 */
#include "platform/Blitter.h"

#include <cstring>

namespace corvane {

namespace {

// Without this case the all-zero rectangle would count as empty and be rejected.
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
    // By now both sides are differences of values that are not negative. With a destination 800
    // wide and x at 790 the room is 10, so a source 20 wide is rejected. An x equal to the width
    // passes the test above but leaves no room here.
    if (r.Right - r.Left > destination.Width - x || r.Bottom - r.Top > destination.Height - y)
        return std::nullopt;
    return r;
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
    // The choice holds for the whole blit: a plain copy also overwrites the destination where the
    // source has its key colour.
    const bool useKey = keyed && source.HasKey;
    const KeyedRowCopy copyKeyed = KeyedRowCopier(loop);
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::uint16_t* from = source.Row(r.Top + row) + r.Left;
        std::uint16_t* to = destination.Row(y + row) + x;
        if (!useKey)
            std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(std::uint16_t));
        else
            copyKeyed(to, from, width, source.Key);
    }
    return true;
}

} // namespace corvane
