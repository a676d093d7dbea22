#include "platform/SurfaceLoad.h"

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
                                         PictureStore& store, std::string_view heading)
{
    if (const Surface* picture = store.Find(key)) {
        surface = *picture;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (auto r = ReadWholeFileAt(AT_FDCWD, path, MaxResourceFileBytes, bytes, path); !r.Ok())
        return MakeErrorReport(heading, static_cast<std::int32_t>(PictureError::NotLoaded), r.Reason);
    return LoadPictureBytesAs(surface, key, bytes, path, store, heading);
}

std::optional<ErrorReport> LoadPictureBytesAs(Surface& surface, std::string_view key,
                                              std::span<const std::uint8_t> bytes, const std::string& shown,
                                              PictureStore& store, std::string_view heading)
{
    const std::optional<PictureType> type = PictureTypeFor(shown);
    if (!type)
        return Failure(heading, PictureError::NotLoaded, shown, "no picture decoder for this file name");
    std::string why;
    const SdlSurfacePtr loaded = DecodePicture(bytes, *type, why);
    if (!loaded)
        return Failure(heading, PictureError::NotLoaded, shown, why);
    const SdlSurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
    if (!converted)
        return Failure(heading, PictureError::NotConverted, shown, SDL_GetError());
    surface = store.Keep(key, CopyRgb565(*converted));
    return std::nullopt;
}

} // namespace corvane
