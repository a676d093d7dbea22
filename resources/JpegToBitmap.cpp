/*
 * Turns a JPEG held in memory into a bitmap file in an already open folder. The picture is decoded
 * before the file is created, so a bad JPEG leaves nothing on disk. The rest is a chain of owners,
 * from descriptor to C stream to SDL stream, in which each step takes over closing from the one
 * before.
 */
#include "resources/JpegToBitmap.h"

#include "io/FileIo.h"
#include "platform/PictureDecode.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace corvane {

ResourceResult ConvertJpegToBitmap(std::span<const std::uint8_t> jpeg, const std::string& jpegShown, int folder,
                                   const std::string& bitmap, const std::string& bitmapShown)
{
    std::string why;
    const SdlSurfacePtr picture = DecodePicture(jpeg, PictureType::Jpeg, why);
    if (!picture)
        return ResourceResult::Failure(ResourceError::JpegNotDecoded, "cannot decode " + jpegShown + ": " + why);

    // SDL_SaveBMP opens by name and would follow a link; write to our own descriptor.
    FileDescriptor file(
        ::openat(folder, bitmap.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    // O_EXCL makes an existing file of that name an error, so nothing is ever overwritten.
    if (file.Get() < 0)
        return ResourceResult::FromErrno(errno, "cannot create " + bitmapShown);
    std::FILE* stream = ::fdopen(file.Get(), "wb");
    if (stream == nullptr)
        return ResourceResult::FromErrno(errno, "cannot write " + bitmapShown);
    // The stream now owns the descriptor; without this it would be closed twice.
    file.Release();
    SDL_RWops* out = SDL_RWFromFP(stream, SDL_TRUE);
    // SDL_TRUE hands the stream over only if the call succeeds, so on failure it must be closed
    // here.
    if (out == nullptr) {
        std::fclose(stream);
        return ResourceResult::Failure(ResourceError::BitmapNotWritten,
                                       "cannot write " + bitmapShown + ": " + SDL_GetError());
    }
    // The final 1 makes SDL close out, and with it the stream and descriptor, on failure too.
    if (SDL_SaveBMP_RW(picture.get(), out, 1) != 0)
        return ResourceResult::Failure(ResourceError::BitmapNotWritten,
                                       "cannot write " + bitmapShown + ": " + SDL_GetError());
    return ResourceResult::Success();
}

} // namespace corvane
