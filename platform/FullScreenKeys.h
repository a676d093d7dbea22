#pragma once
// The keys that switch between full screen and a window during play, as on
// most desktops: F11, and Alt+Enter.

#include <SDL.h>

namespace corvane {

constexpr bool IsFullScreenSwitch(SDL_Keycode key, Uint16 modifiers, bool repeat)
{
    if (repeat)
        return false;
    if (key == SDLK_F11)
        return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

} // namespace corvane
