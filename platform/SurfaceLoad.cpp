#include "platform/SurfaceLoad.h"

#include "platform/SurfaceOps.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace corvane {

namespace {

struct SdlSurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

ErrorReport Failure(std::string_view heading, PictureError error)
{
    return MakeErrorReport(heading, static_cast<std::int32_t>(error), SDL_GetError());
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
    const Surface* picture = store.Find(key);
    if (picture == nullptr) {
        const SdlSurfacePtr loaded(IMG_Load(path.c_str()));
        if (!loaded)
            return Failure(heading, PictureError::NotLoaded);
        const SdlSurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
        if (!converted)
            return Failure(heading, PictureError::NotConverted);
        picture = &store.Keep(key, CopyRgb565(*converted));
    }
    surface = *picture;
    return std::nullopt;
}

} // namespace corvane
