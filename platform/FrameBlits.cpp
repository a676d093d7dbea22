/*
 * Draws a frame's recorded blits while skipping pixels that later ones hide. Record stores a blit
 * together with one rectangle it is known to overwrite fully, which OpaqueOf derives from the scan
 * BandsOf makes of the picture for its key colour. DrawInside walks the list twice for a changed
 * rectangle: backwards to cut away what later blits hide, then forwards to draw the remaining
 * pieces. The scans last from frame to frame until Forget, while Clear drops the blits alone.
 * Sources are held by pointer, so they must stay alive and in place until the drawing is done.
 */
#include "platform/FrameBlits.h"

#include "platform/Blitter.h"
#include "platform/ScaledBlit.h"

#include <algorithm>

namespace corvane {

namespace {

// Rectangles that merely touch share no pixel and give the empty rectangle, so callers need to
// test the area alone.
PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    const std::int32_t left = std::max(a.X, b.X);
    const std::int32_t top = std::max(a.Y, b.Y);
    const std::int32_t right = std::min(a.X + a.W, b.X + b.W);
    const std::int32_t bottom = std::min(a.Y + a.H, b.Y + b.H);
    if (left >= right || top >= bottom)
        return {};
    return {left, top, right - left, bottom - top};
}

std::int64_t Area(const PixelRect& r) { return static_cast<std::int64_t>(r.W) * r.H; }

// a less b: the bands above and below b, and the parts beside it.
std::size_t Subtract(const PixelRect& a, const PixelRect& b, std::array<PixelRect, 4>& out)
{
    const PixelRect cut = Intersection(a, b);
    if (Area(cut) == 0) {
        out[0] = a;
        return 1;
    }
    std::size_t n = 0;
    const auto add = [&](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        if (w > 0 && h > 0)
            out[n++] = {x, y, w, h};
    };
    // The upper and lower bands take the full width and the side parts only the height of the cut,
    // so no pixel falls in two pieces. For a 10 x 10 at (0, 0) and a cut of 4 x 5 at (2, 3) the
    // pieces hold 30, 20, 10 and 20 pixels: 100 less the 20 hidden.
    add(a.X, a.Y, a.W, cut.Y - a.Y);
    add(a.X, cut.Y + cut.H, a.W, a.Y + a.H - (cut.Y + cut.H));
    add(a.X, cut.Y, cut.X - a.X, cut.H);
    add(cut.X + cut.W, cut.Y, a.X + a.W - (cut.X + cut.W), cut.H);
    return n;
}

// The longest run of set flags: its start and length.
std::pair<std::int32_t, std::int32_t> LongestRun(const std::uint8_t* flags, std::int32_t count)
{
    std::int32_t best = 0;
    std::int32_t bestAt = 0;
    for (std::int32_t i = 0; i < count;) {
        if (flags[i] == 0) {
            ++i;
            continue;
        }
        std::int32_t j = i;
        while (j < count && flags[j] != 0)
            ++j;
        // Strictly longer, so the first of equal runs stays: 0 1 1 0 1 1 gives start 1, length 2.
        if (j - i > best) {
            best = j - i;
            bestAt = i;
        }
        i = j;
    }
    return {bestAt, best};
}

constexpr std::int32_t WidestBands = 4096; // the largest picture the game accepts

} // namespace

void FrameBlits::Forget()
{
    Clear();
    bandCount_ = 0;
}

void FrameBlits::Clear()
{
    count_ = 0;
    overflowed_ = false;
}

void FrameBlits::Record(const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y, bool keyed)
{
    // A full list drops the blit and sets the flag; DrawInside would leave that blit out, so
    // Overflowed must be asked first.
    if (count_ == Capacity) {
        overflowed_ = true;
        return;
    }
    blits_[count_++] = {&source, rect, x, y, keyed, OpaqueOf(source, rect, x, y, keyed)};
}

const FrameBlits::Bands& FrameBlits::BandsOf(const Surface& source, const BlitRect& rect)
{
    // A scan reads every pixel of the rectangle, so its result is found again by pixel address,
    // picture size and rectangle. New pixels at the same address go unnoticed until Forget.
    for (std::size_t i = 0; i < bandCount_; ++i) {
        const Bands& b = bands_[i];
        if (b.Pixels == source.Pixels.data() && b.Width == source.Width && b.Height == source.Height &&
            b.Of.Left == rect.Left && b.Of.Top == rect.Top && b.Of.Right == rect.Right && b.Of.Bottom == rect.Bottom)
            return b;
    }
    static const Bands none{};
    const std::int32_t width = rect.Right - rect.Left;
    // Empty bands claim no opaque pixel, so a full table or too wide a rectangle only means that
    // more gets drawn. The width limit also keeps columnOpaque within its bounds.
    if (bandCount_ == MostPictures || width > WidestBands)
        return none;
    Bands& b = bands_[bandCount_++];
    b = {source.Pixels.data(), source.Width, source.Height, rect, {}, {}};
    std::array<std::uint8_t, WidestBands> columnOpaque;
    std::fill_n(columnOpaque.begin(), width, std::uint8_t{1});
    std::int32_t runStart = rect.Top;
    std::int32_t bestRows = 0;
    // Runs one step past the last row, where opaque is false, to close a run that reaches the
    // bottom. With rows 0 to 5 and a keyed pixel in row 2, the run 0 to 2 closes at y = 2 and the
    // longer run 3 to 6 at y = 6.
    for (std::int32_t y = rect.Top; y <= rect.Bottom; ++y) {
        bool opaque = y < rect.Bottom;
        if (opaque) {
            const std::uint16_t* row = source.Row(y) + rect.Left;
            for (std::int32_t x = 0; x < width; ++x) {
                if (row[x] == source.Key) {
                    // The row is read to its end even after a keyed pixel, because the columns
                    // further right must be marked too.
                    columnOpaque[static_cast<std::size_t>(x)] = 0;
                    opaque = false;
                }
            }
        }
        if (opaque)
            continue;
        if (y - runStart > bestRows) {
            bestRows = y - runStart;
            b.Rows = {rect.Left, runStart, rect.Right, y};
        }
        runStart = y + 1;
    }
    const auto [at, length] = LongestRun(columnOpaque.data(), width);
    if (length > 0)
        b.Columns = {rect.Left + at, rect.Top, rect.Left + at + length, rect.Bottom};
    return b;
}

PixelRect FrameBlits::OpaqueOf(const Surface& source, const BlitRect& rect, std::int32_t x, std::int32_t y,
                               bool keyed)
{
    const PixelRect placed{x, y, rect.Right - rect.Left, rect.Bottom - rect.Top};
    if (!keyed)
        return placed;
    // Only pictures drawn nearly whole, such as cards: not worth it for
    // glyphs, whose cells are small and mostly keyed.
    if (2 * (rect.Right - rect.Left) < source.Width || 2 * (rect.Bottom - rect.Top) < source.Height)
        return {};
    const Bands& b = BandsOf(source, rect);
    const auto onScreen = [&](const BlitRect& band) {
        return Intersection(placed, {x + band.Left - rect.Left, y + band.Top - rect.Top, band.Right - band.Left,
                                     band.Bottom - band.Top});
    };
    // Only one rectangle is kept per blit, so the larger band wins. A 70 x 100 card with 3-pixel
    // keyed corners has 64 x 100 = 6400 pixels in its columns and 70 x 94 = 6580 in its rows: the
    // rows are taken.
    const PixelRect columns = onScreen(b.Columns);
    const PixelRect rows = onScreen(b.Rows);
    return Area(columns) >= Area(rows) ? columns : rows;
}

void FrameBlits::DrawInside(Surface& buffer, const PixelRect& rect)
{
    // From the last blit back: what the later ones cover is known when an
    // earlier one is cut; each is cut by the cover that hides most of it.
    constexpr std::size_t MostCovers = 8;
    std::array<PixelRect, MostCovers> covers{};
    std::size_t coverCount = 0;
    for (std::size_t i = count_; i-- > 0;) {
        Placed& b = blits_[i];
        const PixelRect inside = Intersection(rect, {b.X, b.Y, b.Rect.Right - b.Rect.Left, b.Rect.Bottom - b.Rect.Top});
        pieceCount_[i] = 0;
        if (Area(inside) == 0)
            continue;
        std::size_t best = MostCovers;
        std::int64_t hidden = 0;
        for (std::size_t c = 0; c < coverCount; ++c) {
            const std::int64_t a = Area(Intersection(inside, covers[c]));
            if (a > hidden) {
                hidden = a;
                best = c;
            }
        }
        // MostCovers as the index means that no cover touches the blit. Otherwise a single cover
        // is cut out, which gives at most four pieces, and none when the blit is wholly hidden.
        if (best == MostCovers) {
            pieces_[i][0] = inside;
            pieceCount_[i] = 1;
        } else {
            pieceCount_[i] = static_cast<std::uint8_t>(Subtract(inside, covers[best], pieces_[i]));
        }
        // Added after the blit itself was cut, so a cover hides only blits recorded earlier.
        const PixelRect cover = Intersection(inside, b.Opaque);
        if (Area(cover) == 0)
            continue;
        if (coverCount < MostCovers) {
            covers[coverCount++] = cover;
            continue;
        }
        auto smallest = std::min_element(covers.begin(), covers.end(),
                                         [](const PixelRect& l, const PixelRect& r) { return Area(l) < Area(r); });
        // With all places taken, a new cover replaces the smallest one only if it is larger.
        // Losing a cover just means drawing some hidden pixels.
        if (Area(*smallest) < Area(cover))
            *smallest = cover;
    }
    // Forward order matters, since pieces of different blits may still overlap and the later one
    // must end on top.
    for (std::size_t i = 0; i < count_; ++i) {
        const Placed& b = blits_[i];
        for (std::size_t p = 0; p < pieceCount_[i]; ++p) {
            BlitRect r = b.Rect;
            std::int32_t x = b.X;
            std::int32_t y = b.Y;
            if (ClipToPixels(pieces_[i][p], r, x, y))
                BltFast(buffer, x, y, *b.Source, r, b.Keyed);
        }
    }
}

} // namespace corvane
