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
    // Not a choice of the dialog: the sound switch as it was kept, handed on.
    bool SoundOn = true;
    // The computer players' level goes here once the dialog offers one; the
    // start hands it to the statistics as a part of the way of playing.

    friend bool operator==(const StartOptions&, const StartOptions&) = default;
};

} // namespace corvane
