#pragma once
// Every picture and font the table is drawn with, loaded once by the game
// start and read by the drawing.

#include "platform/Surface.h"
#include "render/BitmapFont.h"

#include <array>

namespace corvane {

struct Graphics {
    Surface SurfBackground;
    Surface SurfCardBack;
    std::array<Surface, 62> SurfCard{}; // by card id; 60 and 61 stay empty
    Surface SurfScorePage;
    Surface SurfLineHorz;
    Surface SurfLineHorz2;
    Surface SurfLineVert;
    Surface SurfMouse;
    Surface SurfHighlight; // made by the game, not loaded: the keyboard's card frame
    clsDXBitmapFont FontHandParker;
    clsDXBitmapFont FontDigit;
    clsDXBitmapFont FontDeluxe;
    std::array<clsDXBitmapFont, 12> FontSheet{}; // 0..10 loaded, 11 never used
};

} // namespace corvane
