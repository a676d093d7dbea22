#pragma once
// Everything one running game owns: its data, its services, the platform,
// the loaded pictures and the last picture shown.

#include "app/FrameInput.h"
#include "app/PictureKey.h"
#include "app/TableScale.h"
#include "game/GameData.h"
#include "game/SeededRandom.h"
#include "platform/DrawState.h"
#include "platform/Platform.h"
#include "platform/RunLog.h"
#include "platform/SurfaceLoad.h"
#include "render/ClockText.h"
#include "render/DrawTable.h"
#include "render/Graphics.h"
#include "resources/TreeNames.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace corvane {

class StartTree;
class StatisticsRecorder;

// SDL's millisecond counter: 32 bits, wrapping after 49 days, as the game's
// timed wait expects.
class SdlTickClock final : public TickClock {
public:
    std::uint32_t Now() override { return SDL_GetTicks(); }
};

// Where a frame's keys and mouse come from. The game reads its devices; a
// test plays the human from a script instead.
class FrameInputSource {
public:
    virtual ~FrameInputSource() = default;
    // Keyboard and mouse at the start of a frame.
    virtual FrameInput ReadInput() = 0;
    // The pointer read again where the frame draws it, at its end.
    virtual void ReadPointer(int32& x, int32& y) = 0;
};

struct GameRun {
    explicit GameRun(const PlayOptions& options = {}) : Game(options) {}

    GameData Game;
    SeededRandom Random{0};
    SdlTickClock Ticks;
    // A test's replacements: the seed (else from the time of day), the
    // millisecond clock (else Ticks) and the input (else the devices).
    std::optional<std::uint32_t> Seed;
    TickClock* TickSource = nullptr;
    FrameInputSource* InputSource = nullptr;
    Platform Plat;
    DisplayKind Kind = DisplayKind::Sdl;
    RunLog Log;
    Graphics Gfx; // made for the scale the table is drawn at
    TableScaling Scaling;
    PictureStore Pictures;
    DrawState Draw;
    SystemLocalTime SystemTime;
    // The clock's time; a test fixes it, the game reads the system's.
    const LocalTimeSource* LocalTime = nullptr;
    TableClock Clock;
    // Where the resource tree was unpacked ("res" is made inside it), and
    // the start that holds it; a test's run has no start, and TreeFiles
    // says what of its tree is the game's.
    std::filesystem::path TreeBase;
    StartTree* Tree = nullptr;
    TreeNames TreeFiles;
    PictureKey Shown;
    PictureKey Next;
    bool HaveShown = false;
    // A failure inside a frame (the reload after a display loss).
    std::optional<ErrorReport> Failure;
    long long FramesPresented = 0;
    long long FramesSkipped = 0;
    // The sound switch as the player last left it (kept in the settings),
    // and where M's change is kept; none in a test that keeps no settings.
    bool SoundOn = true;
    void (*KeepSoundOn)(bool on) = nullptr;
    // Told of each hand's result and of a match left; none in a test that
    // keeps no statistics.
    StatisticsRecorder* Recorder = nullptr;
};

} // namespace corvane
