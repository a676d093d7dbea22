#include "platform/PictureDecode.h"

#include <SDL_image.h>

#include <cstdint>
#include <string>

namespace corvane {

SdlSurfacePtr DecodePicture(std::span<const std::uint8_t> bytes, PictureType type, std::string& why)
{
    if (auto refused = RefusedPictureSize(bytes, type)) {
        why = *refused;
        return nullptr;
    }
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
        decoded = IMG_LoadPNG_RW(in);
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
