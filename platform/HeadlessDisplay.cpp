/*
 * Stands in for a screen by keeping the last shown frame in memory. FlipScreen copies the changed
 * rectangles into that frame, so pixels outside them stay from earlier flips, starting from black.
 * SaveFrame hands the frame to SaveSurfaceImage, which converts it through SDL and writes an image
 * file.
 */
#include "platform/HeadlessDisplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace corvane {

namespace {

Surface BlackSurface(std::int32_t width, std::int32_t height)
{
    Surface s;
    s.Width = width;
    s.Height = height;
    s.Pitch = width;
    s.Pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return s;
}

bool EndsWithPng(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // can hold.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".png";
}

} // namespace

HeadlessDisplay::HeadlessDisplay(const DisplayOptions& options)
    : width_(options.Width), height_(options.Height), last_(BlackSurface(options.Width, options.Height))
{
}

void HeadlessDisplay::FlipScreen(const Surface& backBuffer, std::span<const PixelRect> changed)
{
    ++flips_;
    // A buffer of another size still counts as a flip but leaves the kept frame as it was.
    if (backBuffer.Width != width_ || backBuffer.Height != height_)
        return;
    for (const PixelRect& r : changed) {
        // Cut to the frame on all sides: X = -5 with W = 20 copies columns 0 to 14.
        const std::int32_t left = std::max(r.X, 0);
        const std::int32_t right = std::min(r.X + r.W, width_);
        for (std::int32_t y = std::max(r.Y, 0); y < std::min(r.Y + r.H, height_) && left < right; ++y)
            std::copy_n(backBuffer.Row(y) + left, right - left, last_.Row(y) + left);
    }
}

std::optional<std::string> HeadlessDisplay::SaveFrame(const std::string& path) const
{
    return SaveSurfaceImage(last_, path);
}

// Returns nothing on success, else the reason as text.
std::optional<std::string> SaveSurfaceImage(const Surface& surface, const std::string& path)
{
    if (surface.Width <= 0 || surface.Height <= 0 || surface.Pixels.empty())
        return std::string("empty surface");
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint16_t*>(surface.Pixels.data()), surface.Width, surface.Height, 16,
        surface.Pitch * static_cast<int>(sizeof(std::uint16_t)), SDL_PIXELFORMAT_RGB565);
    if (view == nullptr)
        return std::string(SDL_GetError());
    // Both writers take 24-bit pixels as they are.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGB24, 0);
    // The conversion made its own copy of the pixels, so the view can go now, whether or not it
    // succeeded.
    SDL_FreeSurface(view);
    if (rgb == nullptr)
        return std::string(SDL_GetError());
    // The ending decides the format in any letter case: "a.PNG" becomes a PNG, any other name a
    // BMP.
    const int rc = EndsWithPng(path) ? IMG_SavePNG(rgb, path.c_str()) : SDL_SaveBMP(rgb, path.c_str());
    SDL_FreeSurface(rgb);
    if (rc != 0)
        return std::string(SDL_GetError());
    return std::nullopt;
}

} // namespace corvane
