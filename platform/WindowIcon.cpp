/*
 * Decodes the built-in PNG from memory into a window's icon.
 */
#include "platform/WindowIcon.h"

#include <SDL_image.h>

namespace corvane {

void SetGameWindowIcon(SDL_Window* window)
{
    SDL_RWops* bytes = SDL_RWFromConstMem(WindowIconPng, static_cast<int>(WindowIconPngSize));
    // The 1 makes IMG_Load_RW close bytes, even on failure.
    SDL_Surface* icon = bytes != nullptr ? IMG_Load_RW(bytes, 1) : nullptr;
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace corvane
