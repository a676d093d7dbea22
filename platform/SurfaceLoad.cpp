/*
 * Turns an encoded picture into an RGB565 surface and keeps a copy in the store, so that a key
 * already held there costs no file access. LoadPicture passes its path on as the key to
 * LoadPictureAs, which asks the store and then reads the file; LoadPictureBytesAs decodes,
 * converts and stores. A 24-bit picture is converted by a loop of its own, other formats through
 * SDL first.
 */
#include "platform/SurfaceLoad.h"

#include "io/FolderIo.h"
#include "platform/Dither565.h"
#include "platform/PictureDecode.h"
#include "platform/SurfaceOps.h"

#include <SDL.h>

#include <fcntl.h>

#include <cstring>
#include <memory>

namespace corvane {

namespace {

ErrorReport Failure(std::string_view heading, PictureError error, const std::string& shown, std::string_view why)
{
    return MakeErrorReport(heading, static_cast<std::int32_t>(error), shown + ": " + std::string(why));
}

Surface CopyRgb565(SDL_Surface& converted)
{
    Surface s = CreateSurface(converted.w, converted.h);
    SDL_LockSurface(&converted);
    const auto* bytes = static_cast<const unsigned char*>(converted.pixels);
    // Copied row by row because SDL's pitch counts bytes and may include padding: a row of 3
    // pixels holds 6 bytes, but SDL rounds it up to 8, while the new surface has none.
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
        // The pitch is in bytes, so the row's start is found before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) * rgb.pitch);
        std::uint16_t* to = s.Row(y);
        for (int x = 0; x < rgb.w; ++x) {
            const int r = static_cast<int>((row[x] >> 16) & 0xFF);
            const int g = static_cast<int>((row[x] >> 8) & 0xFF);
            const int b = static_cast<int>(row[x] & 0xFF);
            // The key is tested first: dithering could move a magenta pixel off KeyColour, and it
            // would then be drawn instead of left out.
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
    // No loss means 8 bits for each channel, and shifts that are multiples of 8 put each channel
    // in a byte of its own, which is what lets From24Bit pick channels by byte index.
    const SDL_PixelFormat& f = *s.format;
    return f.BytesPerPixel == 3 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && f.Rshift % 8 == 0 &&
           f.Gshift % 8 == 0 && f.Bshift % 8 == 0;
}

Surface From24Bit(SDL_Surface& picture, bool dithered)
{
    Surface s = CreateSurface(picture.w, picture.h);
    SDL_LockSurface(&picture);
    const SDL_PixelFormat& f = *picture.format;
    // A shift becomes a byte index: 16 gives byte 2, as the low byte of a pixel comes first in
    // little-endian memory.
    const int r = f.Rshift / 8, g = f.Gshift / 8, b = f.Bshift / 8;
    const auto* bytes = static_cast<const unsigned char*>(picture.pixels);
    for (int y = 0; y < picture.h; ++y) {
        const unsigned char* from = bytes + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        std::uint16_t* to = s.Row(y);
        for (int x = 0; x < picture.w; ++x, from += 3) {
            const int red = from[r], green = from[g], blue = from[b];
            // 200, 100, 50 becomes 25, 25, 6 and packs to 0xCB26. Magenta needs no test here,
            // since 255, 0, 255 packs to KeyColour by itself; so does a near magenta such as 250,
            // 3, 250.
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

// The pointer stays good while other pictures are added, as map nodes do not move, but not after
// Clear.
const Surface* PictureStore::Find(std::string_view path) const
{
    const auto it = pictures_.find(path);
    return it == pictures_.end() ? nullptr : &it->second;
}

// A picture already under this path is replaced.
const Surface& PictureStore::Keep(std::string_view path, Surface picture)
{
    return pictures_.insert_or_assign(std::string(path), std::move(picture)).first->second;
}

std::optional<ErrorReport> LoadPicture(Surface& surface, const std::string& path, PictureStore& store,
                                       std::string_view heading)
{
    return LoadPictureAs(surface, path, path, store, heading);
}

std::optional<ErrorReport> LoadPictureAs(Surface& surface, std::string_view key, const std::string& path,
                                         PictureStore& store, std::string_view heading, PictureConversion conversion,
                                         std::optional<PictureSize> expected)
{
    // A hit returns the picture as it was first converted, without looking at conversion or
    // expected, so one key must stand for one conversion and size.
    if (const Surface* picture = store.Find(key)) {
        surface = *picture;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (auto r = ReadWholeFileAt(AT_FDCWD, path, MaxResourceFileBytes, bytes, path); !r.Ok())
        return MakeErrorReport(heading, static_cast<std::int32_t>(PictureError::NotLoaded), r.Reason);
    return LoadPictureBytesAs(surface, key, bytes, path, store, heading, conversion, expected);
}

// Does not ask the store first: the bytes are decoded on each call, and the result replaces what
// the key held.
std::optional<ErrorReport> LoadPictureBytesAs(Surface& surface, std::string_view key,
                                              std::span<const std::uint8_t> bytes, const std::string& shown,
                                              PictureStore& store, std::string_view heading,
                                              PictureConversion conversion, std::optional<PictureSize> expected)
{
    const std::optional<PictureType> type = PictureTypeFor(shown);
    if (!type)
        return Failure(heading, PictureError::NotLoaded, shown, "no picture decoder for this file name");
    std::string why;
    const SdlSurfacePtr loaded = DecodePicture(bytes, *type, why, expected);
    if (!loaded)
        return Failure(heading, PictureError::NotLoaded, shown, why);
    const bool dithered = conversion == PictureConversion::Dithered;
    if (Is24Bit(*loaded)) {
        // The whole surface is assigned, its key fields included, and From24Bit sets no key; a
        // colour key therefore has to be set after loading.
        surface = store.Keep(key, From24Bit(*loaded, dithered));
        return std::nullopt;
    }
    // Dithering needs the full 8 bits of each channel, so that path goes through 32-bit pixels;
    // going to RGB565 here would already have dropped the low bits.
    const SdlSurfacePtr converted(
        SDL_ConvertSurfaceFormat(loaded.get(), dithered ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565, 0));
    if (!converted)
        return Failure(heading, PictureError::NotConverted, shown, SDL_GetError());
    surface = store.Keep(key, dithered ? DitherToRgb565(*converted) : CopyRgb565(*converted));
    return std::nullopt;
}

} // namespace corvane
