#include "resources/JpegToBitmap.h"

#include "resources/FileIo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace corvane {

namespace {

struct SdlSurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

} // namespace

ResourceResult ConvertJpegToBitmap(const std::filesystem::path& jpeg, const std::filesystem::path& bitmap)
{
    const std::unique_ptr<SDL_Surface, SdlSurfaceFree> picture(IMG_Load(jpeg.c_str()));
    if (!picture)
        return ResourceResult::Failure(ResourceError::JpegNotDecoded,
                                       "cannot decode " + jpeg.string() + ": " + IMG_GetError());

    // SDL_SaveBMP opens by name and would follow a link; write to our own descriptor.
    FileDescriptor file;
    if (auto r = OpenForWriting(bitmap.string(), file); !r.Ok())
        return r;
    std::FILE* stream = ::fdopen(file.Get(), "wb");
    if (stream == nullptr)
        return ResourceResult::FromErrno(errno, "cannot write " + bitmap.string());
    file.Release();
    SDL_RWops* out = SDL_RWFromFP(stream, SDL_TRUE);
    if (out == nullptr) {
        std::fclose(stream);
        return ResourceResult::Failure(ResourceError::BitmapNotWritten,
                                       "cannot write " + bitmap.string() + ": " + SDL_GetError());
    }
    if (SDL_SaveBMP_RW(picture.get(), out, 1) != 0)
        return ResourceResult::Failure(ResourceError::BitmapNotWritten,
                                       "cannot write " + bitmap.string() + ": " + SDL_GetError());
    return ResourceResult::Success();
}

} // namespace corvane
