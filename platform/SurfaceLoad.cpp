#include "platform/SurfaceLoad.h"

#include "io/FolderIo.h"
#include "platform/PictureConvert.h"

#include <fcntl.h>

#include <utility>

namespace corvane {

namespace {

ErrorReport Failure(std::string_view heading, PictureError error, const std::string& shown, std::string_view why)
{
    return MakeErrorReport(heading, static_cast<std::int32_t>(error), shown + ": " + std::string(why));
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
                                         PictureStore& store, std::string_view heading, PictureConversion conversion,
                                         std::optional<PictureSize> expected)
{
    if (const Surface* picture = store.Find(key)) {
        surface = *picture;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (auto r = ReadWholeFileAt(AT_FDCWD, path, MaxResourceFileBytes, bytes, path); !r.Ok())
        return MakeErrorReport(heading, static_cast<std::int32_t>(PictureError::NotLoaded), r.Reason);
    return LoadPictureBytesAs(surface, key, bytes, path, store, heading, conversion, expected);
}

std::optional<ErrorReport> LoadPictureBytesAs(Surface& surface, std::string_view key,
                                              std::span<const std::uint8_t> bytes, const std::string& shown,
                                              PictureStore& store, std::string_view heading,
                                              PictureConversion conversion, std::optional<PictureSize> expected)
{
    const std::optional<PictureType> type = PictureTypeFor(shown);
    if (!type)
        return Failure(heading, PictureError::NotLoaded, shown, "no picture decoder for this file name");
    std::string why;
    PictureError error = PictureError::NotLoaded;
    std::optional<Surface> decoded = DecodeToRgb565(bytes, *type, conversion, error, why, expected);
    if (!decoded)
        return Failure(heading, error, shown, why);
    surface = store.Keep(key, std::move(*decoded));
    return std::nullopt;
}

} // namespace corvane
