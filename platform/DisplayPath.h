#pragma once
// How a frame reaches the screen. OpenGL on a software rasteriser costs more
// CPU, memory and start time than SDL's window surface, so a machine without
// a GPU presents through the window surface; a real GPU keeps the renderer.

#include <string_view>

namespace corvane {

enum class DisplayPath : unsigned char { Gpu, Software };

// The environment variable that forces a path: "software" or "gpu".
inline constexpr const char* DisplayPathVariable = "CORVANE_DISPLAY_PATH";

struct DisplayPathChoice {
    DisplayPath Path = DisplayPath::Gpu;
    bool Forced = false;      // by the environment variable
    bool CheckRenderer = true; // a GPU path still to be tested by its renderer string
};

// forced: the variable's value (nullptr when unset; another word is
// ignored). hasRenderNode: the machine has a GPU render device; without one
// Mesa can only rasterise in software.
DisplayPathChoice ChooseDisplayPath(const char* forced, bool hasRenderNode);

// True for OpenGL renderer strings of Mesa's software rasterisers
// (llvmpipe, softpipe, swrast) and of Microsoft's and Apple's.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// A render device under /dev/dri (renderD128, ...).
bool HasRenderNode();

std::string_view DisplayPathName(DisplayPath path);

} // namespace corvane
