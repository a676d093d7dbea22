#pragma once
// Pictures from files into 16-bit surfaces. Every picture is decoded and
// converted to RGB565 once; the result stays in a PictureStore, so loading the
// same path again (a second surface from one file, or the reload after a
// display loss, when the unpacked files are already deleted) needs no file.

#include "platform/ErrorReport.h"
#include "platform/PictureDecode.h"
#include "platform/Surface.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

class PictureStore {
public:
    const Surface* Find(std::string_view path) const;
    const Surface& Keep(std::string_view path, Surface picture);
    void Clear() { pictures_.clear(); }

private:
    std::map<std::string, Surface, std::less<>> pictures_;
};

// How a decoded picture becomes RGB565: rounded, or with ordered dithering
// for the large smooth pictures (exact key pixels stay the key).
enum class PictureConversion : std::uint8_t { Plain, Dithered };

// Error numbers of a failed load; the description is SDL's.
enum class PictureError : std::int32_t {
    NotLoaded = 1,    // missing, unreadable or not a picture
    NotConverted = 2, // could not be converted to RGB565
};

inline constexpr std::string_view CreateSurfaceFromFileHeading = "Error in function CreateSurfaceFromFile() ";

// Fills surface (no key) with the picture of path at its own size. The file
// is opened once without following a link or waiting on a FIFO, must be a
// regular file of sane size, and is decoded from memory by the decoder its
// extension names (PictureExtensions). On failure the surface is left as it
// was and the report starts with heading and names the file.
std::optional<ErrorReport> LoadPicture(Surface& surface, const std::string& path, PictureStore& store,
                                       std::string_view heading);

// The same, with the picture kept under key rather than under its path: the
// reload after a display loss asks by key once the files are gone. With
// expected, a picture of another size is refused from its header.
std::optional<ErrorReport> LoadPictureAs(Surface& surface, std::string_view key, const std::string& path,
                                         PictureStore& store, std::string_view heading,
                                         PictureConversion conversion = PictureConversion::Plain,
                                         std::optional<PictureSize> expected = std::nullopt);

// The same from a file already read into memory; shown names it in a report.
std::optional<ErrorReport> LoadPictureBytesAs(Surface& surface, std::string_view key,
                                              std::span<const std::uint8_t> bytes, const std::string& shown,
                                              PictureStore& store, std::string_view heading,
                                              PictureConversion conversion = PictureConversion::Plain,
                                              std::optional<PictureSize> expected = std::nullopt);

inline std::optional<ErrorReport> CreateSurfaceFromFile(Surface& surface, const std::string& path,
                                                        PictureStore& store)
{
    return LoadPicture(surface, path, store, CreateSurfaceFromFileHeading);
}

} // namespace corvane
