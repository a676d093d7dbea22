/*
 * Turns the bytes of a picture file into a 16-bit 5-6-5 surface. DecodeToRgb565 first decodes them
 * to an SDL surface, then chooses the way on by its pixel layout: three whole bytes per pixel are
 * packed directly, and other layouts pass through SDL's format conversion and are then copied or
 * dithered. Each way reads the pixels between SDL_LockSurface and SDL_UnlockSurface and fills a
 * surface of its own, so the SDL surfaces are needed only until the function returns.
 */
#include "platform/PictureConvert.h"

#include "platform/Dither565.h"
#include "platform/PictureDecode.h"
#include "platform/SurfaceOps.h"

#include <SDL.h>

#include <cstring>

namespace corvane {

namespace {

// Expects pixels already in 5-6-5. Rows are copied one at a time because SDL may pad them: 3
// pixels take 6 bytes, while the pitch may be 8.
Surface CopyRgb565(SDL_Surface& converted)
{
    Surface s = CreateSurface(converted.w, converted.h);
    SDL_LockSurface(&converted);
    const auto* bytes = static_cast<const unsigned char*>(converted.pixels);
    for (int y = 0; y < converted.h; ++y)
        std::memcpy(s.Row(y), bytes + static_cast<std::ptrdiff_t>(y) * converted.pitch,
                    static_cast<std::size_t>(converted.w) * sizeof(std::uint16_t));
    SDL_UnlockSurface(&converted);
    return s;
}

// From 32-bit XRGB: each pixel dithered, the exact key kept as the key.
Surface DitherToRgb565(SDL_Surface& rgb)
{
    Surface s = CreateSurface(rgb.w, rgb.h);
    SDL_LockSurface(&rgb);
    const auto* bytes = static_cast<const unsigned char*>(rgb.pixels);
    for (int y = 0; y < rgb.h; ++y) {
        // The pitch counts bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) * rgb.pitch);
        std::uint16_t* to = s.Row(y);
        for (int x = 0; x < rgb.w; ++x) {
            const int r = static_cast<int>((row[x] >> 16) & 0xFF);
            const int g = static_cast<int>((row[x] >> 8) & 0xFF);
            const int b = static_cast<int>(row[x] & 0xFF);
            // The key is tested on the full 8-bit values, before dithering can alter them, so it
            // comes out as one exact value wherever it lies.
            to[x] = (r == 255 && g == 0 && b == 255) ? KeyColour : Dither565(r, g, b, x, y);
        }
    }
    SDL_UnlockSurface(&rgb);
    return s;
}

// Straight from a 24-bit decoded picture (every BMP and JPEG the game has):
// SDL's general conversion costs several times more. The same truncation to
// 5-6-5 bits as SDL's, so the pictures are the same.
bool Is24Bit(const SDL_Surface& s)
{
    // No loss means 8 bits per channel, and a shift divisible by 8 means the channel fills one
    // whole byte; From24Bit needs both to pick channels by byte offset.
    const SDL_PixelFormat& f = *s.format;
    return f.BytesPerPixel == 3 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && f.Rshift % 8 == 0 &&
           f.Gshift % 8 == 0 && f.Bshift % 8 == 0;
}

Surface From24Bit(SDL_Surface& picture, bool dithered)
{
    Surface s = CreateSurface(picture.w, picture.h);
    SDL_LockSurface(&picture);
    const SDL_PixelFormat& f = *picture.format;
    // Bit shifts become byte offsets in the pixel: 16, 8 and 0 give 2, 1 and 0, so one loop reads
    // either channel order.
    const int r = f.Rshift / 8, g = f.Gshift / 8, b = f.Bshift / 8;
    const auto* bytes = static_cast<const unsigned char*>(picture.pixels);
    for (int y = 0; y < picture.h; ++y) {
        const unsigned char* from = bytes + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        std::uint16_t* to = s.Row(y);
        for (int x = 0; x < picture.w; ++x, from += 3) {
            const int red = from[r], green = from[g], blue = from[b];
            // For example (200, 100, 50) becomes 25, 25 and 6, packed as 0xCB26. No key test is
            // made here, so (248, 3, 248) gives the same 0xF81F as (255, 0, 255).
            if (!dithered)
                to[x] = static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
            else
                to[x] = (red == 255 && green == 0 && blue == 255) ? KeyColour : Dither565(red, green, blue, x, y);
        }
    }
    SDL_UnlockSurface(&picture);
    return s;
}

} // namespace

std::optional<Surface> DecodeToRgb565(std::span<const std::uint8_t> bytes, PictureType type,
                                      PictureConversion conversion, PictureError& error, std::string& why,
                                      std::optional<PictureSize> expected)
{
    // Set ahead for the decoding failure below and left so on success, so a caller must look at
    // the returned optional before the error.
    error = PictureError::NotLoaded;
    const SdlSurfacePtr loaded = DecodePicture(bytes, type, why, expected);
    if (!loaded)
        return std::nullopt;
    const bool dithered = conversion == PictureConversion::Dithered;
    if (Is24Bit(*loaded))
        return From24Bit(*loaded, dithered);
    // Dithering needs all 8 bits of each channel, so it goes by way of 32-bit pixels; otherwise
    // SDL truncates to 5-6-5 itself and only a copy remains.
    const SdlSurfacePtr converted(
        SDL_ConvertSurfaceFormat(loaded.get(), dithered ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565, 0));
    if (!converted) {
        error = PictureError::NotConverted;
        why = SDL_GetError();
        return std::nullopt;
    }
    return dithered ? DitherToRgb565(*converted) : CopyRgb565(*converted);
}

} // namespace corvane
