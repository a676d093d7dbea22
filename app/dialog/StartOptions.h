#pragma once
// The choices the options dialog hands to the game start. The dialog knows
// nothing of the game: the caller copies these into the game data.

#include <cstdint>
#include <string>

namespace corvane {

// Empty until the start button fills it.
struct StartOptions {
    std::int16_t PlayerCount = 0;
    bool Partnerships = false;
    bool SlowAnimation = false;
    std::string Resolution;
    std::int16_t ScreenWidth = 0;
    std::int16_t ScreenHeight = 0;
    bool FullScreen = false;
    bool UseVidMem = false;
    std::string PakFileName;

    friend bool operator==(const StartOptions&, const StartOptions&) = default;
};

} // namespace corvane
