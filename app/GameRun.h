#pragma once
// Everything one running game owns: its data, its services, the platform,
// the loaded pictures and the last picture shown.

#include "app/PictureKey.h"
#include "game/GameData.h"
#include "game/SeededRandom.h"
#include "platform/DrawState.h"
#include "platform/Platform.h"
#include "platform/SurfaceLoad.h"
#include "render/ClockText.h"
#include "render/DrawTable.h"
#include "render/Graphics.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace corvane {

// SDL's millisecond counter: 32 bits, wrapping after 49 days, as the game's
// timed wait expects.
class SdlTickClock final : public TickClock {
public:
    std::uint32_t Now() override { return SDL_GetTicks(); }
};

struct GameRun {
    GameData Game;
    SeededRandom Random{0};
    SdlTickClock Ticks;
    Platform Plat;
    DisplayKind Kind = DisplayKind::Sdl;
    Graphics Gfx;
    PictureStore Pictures;
    DrawState Draw;
    SystemLocalTime SystemTime;
    // The clock's time; a test fixes it, the game reads the system's.
    const LocalTimeSource* LocalTime = nullptr;
    TableClock Clock;
    // Where the resource tree was unpacked ("res" is made inside it).
    std::filesystem::path TreeBase;
    PictureKey Shown;
    PictureKey Next;
    bool HaveShown = false;
    // A failure inside a frame (the reload after a display loss).
    std::optional<ErrorReport> Failure;
    long long FramesPresented = 0;
    long long FramesSkipped = 0;
};

} // namespace corvane
