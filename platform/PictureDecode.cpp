#include "platform/PictureDecode.h"

#include "platform/PngDecode.h"

#include <SDL_image.h>

#include <cstdint>
#include <string>

namespace corvane {

SdlSurfacePtr DecodePicture(std::span<const std::uint8_t> bytes, PictureType type, std::string& why,
                            std::optional<PictureSize> expected)
{
    if (std::optional<std::string> refused = RefusedPicture(bytes, type, expected)) {
        why = std::move(*refused);
        return nullptr;
    }
    if (type == PictureType::Png)
        return DecodePng(bytes, why);
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        why = "the picture file is too large";
        return nullptr;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (in == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* decoded = nullptr;
    switch (type) {
    case PictureType::Bmp:
        decoded = IMG_LoadBMP_RW(in);
        break;
    case PictureType::Jpeg:
        decoded = IMG_LoadJPG_RW(in);
        break;
    case PictureType::Png:
        break;
    }
    SDL_RWclose(in);
    if (decoded == nullptr) {
        why = IMG_GetError();
        return nullptr;
    }
    // A decoder may find other sizes further on than the header said.
    if (decoded->w > MaxPictureSide || decoded->h > MaxPictureSide) {
        SDL_FreeSurface(decoded);
        why = "the picture is larger than " + std::to_string(MaxPictureSide) + "x" + std::to_string(MaxPictureSide);
        return nullptr;
    }
    return SdlSurfacePtr(decoded);
}

} // namespace corvane
