/*
 * Finds what changed between frames by keeping a copy of the last one and comparing 32-pixel
 * tiles. Compare goes through the frame in bands: MarkBand flags the differing tiles, and runs of
 * flagged tiles become rectangles. Those rectangles are then copied into the kept frame, which
 * brings it level with the new one. The returned span points into rects_ and holds until the next
 * Compare or Reset.
 */
#include "platform/ChangedTiles.h"

#include <algorithm>
#include <cstring>

namespace corvane {

void ChangedTiles::Reset(std::int32_t width, std::int32_t height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    shown_.Width = width_;
    shown_.Height = height_;
    shown_.Pitch = width_;
    shown_.Pixels.assign(static_cast<std::size_t>(width_) * height_, 0);
    haveShown_ = false;
    // Rounded up so that a partial tile at the edge counts: a width of 100 gives 4 tiles, the last
    // one 4 pixels wide.
    const std::size_t across = static_cast<std::size_t>((width_ + TileSize - 1) / TileSize);
    const std::size_t down = static_cast<std::size_t>((height_ + TileSize - 1) / TileSize);
    rects_.clear();
    // Compare never adds more than one rectangle per tile, so this room suffices and adding them
    // does not allocate.
    rects_.reserve(std::max<std::size_t>(across * down, 1));
    differs_.assign(across, 0);
    full_ = true;
}

// Which tiles of the band of rows y..y+h differ. Row by row, whole rows first:
// most rows of a frame are as they were, and one long compare of a row costs
// far less than one short compare per tile.
void ChangedTiles::MarkBand(const Surface& frame, std::int32_t y, std::int32_t h)
{
    std::fill(differs_.begin(), differs_.end(), 0);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * sizeof(std::uint16_t);
    for (std::int32_t row = y; row < y + h; ++row) {
        const std::uint16_t* now = frame.Row(row);
        const std::uint16_t* was = shown_.Row(row);
        if (std::memcmp(now, was, rowBytes) == 0)
            continue;
        for (std::size_t t = 0; t < differs_.size(); ++t) {
            // One differing row settles a tile for the whole band.
            if (differs_[t] != 0)
                continue;
            const std::int32_t x = static_cast<std::int32_t>(t) * TileSize;
            const std::int32_t w = std::min(TileSize, width_ - x);
            differs_[t] = std::memcmp(now + x, was + x, static_cast<std::size_t>(w) * sizeof(std::uint16_t)) != 0;
        }
    }
}

void ChangedTiles::CopyRect(const Surface& frame, const PixelRect& r)
{
    for (std::int32_t row = r.Y; row < r.Y + r.H; ++row)
        std::memcpy(shown_.Row(row) + r.X, frame.Row(row) + r.X,
                    static_cast<std::size_t>(r.W) * sizeof(std::uint16_t));
}

std::span<const PixelRect> ChangedTiles::Compare(const Surface& frame)
{
    rects_.clear();
    // Reset also sets full_, so a frame of a new size takes the branch that reports everything and
    // is never compared with pixels of the old size.
    if (frame.Width != width_ || frame.Height != height_)
        Reset(frame.Width, frame.Height);
    if (width_ == 0 || height_ == 0)
        return {};
    haveShown_ = true;
    if (full_) {
        full_ = false;
        rects_.push_back({0, 0, width_, height_});
        CopyRect(frame, rects_.back());
        return rects_;
    }
    for (std::int32_t y = 0; y < height_; y += TileSize) {
        const std::int32_t h = std::min(TileSize, height_ - y);
        MarkBand(frame, y, h);
        bool open = false;
        for (std::int32_t x = 0; x < width_; x += TileSize) {
            const std::int32_t w = std::min(TileSize, width_ - x);
            if (differs_[static_cast<std::size_t>(x / TileSize)] == 0) {
                open = false;
                continue;
            }
            // With tiles 0, 1 and 3 changed in a buffer 100 wide, the band yields one rectangle at
            // x 0 of width 64 and one at x 96 of width 4. An unchanged tile closes the run, and so
            // does the end of the band.
            if (open)
                rects_.back().W += w;
            else
                rects_.push_back({x, y, w, h});
            open = true;
        }
    }
    // Copying the changed tiles is enough, since the others were just found equal.
    for (const PixelRect& r : rects_)
        CopyRect(frame, r);
    return rects_;
}

} // namespace corvane
