#include "platform/SurfaceLoad.h"

#include "platform/Dither565.h"
#include "platform/PictureDecode.h"
#include "platform/SurfaceOps.h"
#include "resources/FolderIo.h"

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
        const auto* row = reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) * rgb.pitch);
        std::uint16_t* to = s.Row(y);
        for (int x = 0; x < rgb.w; ++x) {
            const int r = static_cast<int>((row[x] >> 16) & 0xFF);
            const int g = static_cast<int>((row[x] >> 8) & 0xFF);
            const int b = static_cast<int>(row[x] & 0xFF);
            to[x] = (r == 255 && g == 0 && b == 255) ? KeyColour : Dither565(r, g, b, x, y);
        }
    }
    SDL_UnlockSurface(&rgb);
    return s;
}

} // namespace

const Surface* PictureStore::Find(std::string_view path) const
{
    const auto it = pictures_.find(path);
    return it == pictures_.end() ? nullptr : &it->second;
}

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
                                         PictureStore& store, std::string_view heading, PictureConversion conversion)
{
    if (const Surface* picture = store.Find(key)) {
        surface = *picture;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (auto r = ReadWholeFileAt(AT_FDCWD, path, MaxResourceFileBytes, bytes, path); !r.Ok())
        return MakeErrorReport(heading, static_cast<std::int32_t>(PictureError::NotLoaded), r.Reason);
    return LoadPictureBytesAs(surface, key, bytes, path, store, heading, conversion);
}

std::optional<ErrorReport> LoadPictureBytesAs(Surface& surface, std::string_view key,
                                              std::span<const std::uint8_t> bytes, const std::string& shown,
                                              PictureStore& store, std::string_view heading,
                                              PictureConversion conversion)
{
    const std::optional<PictureType> type = PictureTypeFor(shown);
    if (!type)
        return Failure(heading, PictureError::NotLoaded, shown, "no picture decoder for this file name");
    std::string why;
    const SdlSurfacePtr loaded = DecodePicture(bytes, *type, why);
    if (!loaded)
        return Failure(heading, PictureError::NotLoaded, shown, why);
    const bool dithered = conversion == PictureConversion::Dithered;
    const SdlSurfacePtr converted(
        SDL_ConvertSurfaceFormat(loaded.get(), dithered ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565, 0));
    if (!converted)
        return Failure(heading, PictureError::NotConverted, shown, SDL_GetError());
    surface = store.Keep(key, dithered ? DitherToRgb565(*converted) : CopyRgb565(*converted));
    return std::nullopt;
}

} // namespace corvane
