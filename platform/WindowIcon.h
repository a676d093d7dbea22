#pragma once
// The game window's icon: the generated picture (the one the desktop entry
// shows), built into the program so that no file needs to be found.

#include <SDL.h>

#include <cstddef>

namespace corvane {

extern const unsigned char WindowIconPng[];
extern const std::size_t WindowIconPngSize;

// Sets the icon of window. An icon that cannot be decoded leaves the
// window's default: the game plays on without it.
void SetGameWindowIcon(SDL_Window* window);

} // namespace corvane
