#pragma once
// The web build's clock and sound: the browser's monotonic clock, and the
// archive's WAVs played by the page through WebAudio.

#include "game/Services.h"

namespace corvane {

class WebClock final : public TickClock {
public:
    std::uint32_t Now() override;
};

// The page decodes the sounds and plays them once a gesture has allowed it.
class WebSound final : public SoundBoard {
public:
    void PlaySound(SoundId id) override;
};

} // namespace corvane
