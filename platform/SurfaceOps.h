#pragma once
// Small operations on surfaces and the drawing state.

#include "platform/DrawState.h"
#include "platform/Surface.h"

#include <cstdint>

namespace corvane {

// A surface of the given size, every pixel 0, no key.
Surface CreateSurface(std::int32_t width, std::int32_t height);

// Colour key modes: 1 black, 2 KeyColour; any other mode sets nothing.
void SetSurfaceColorKey(Surface& surface, std::int16_t mode);

// Fills the whole back buffer with pixel value 0.
void ClearBackBuffer(DrawState& state);

// ClipRect := (0, 0, screenWidth, screenHeight).
void SetClipRect(DrawState& state, std::int32_t screenWidth, std::int32_t screenHeight);

} // namespace corvane
