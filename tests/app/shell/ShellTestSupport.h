#pragma once
// The real game start and loop on the headless display: a private folder
// with the unpacked resources or a made archive, a run set up as the start
// button leaves it, and a human played from a script.

#include "app/GameRun.h"
#include "game/fakes/FakeClock.h"
#include "render/ClockText.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane::test {

// While it lives no display server can be reached (no X display, and an
// empty runtime folder where a Wayland compositor's socket would be), so no
// window and no message box can appear; sound goes to SDL's silent driver.
class NoDisplayServer {
public:
    NoDisplayServer();

private:
    ScratchFolder runtime_;
};

// The game's archive unpacked into folder, as the unpack step leaves it.
void UnpackGameArchive(const std::filesystem::path& folder);

// The game's archive written to archive, without the files of the resource
// tree named (relative to the tree, as "Bitmaps/mouse.bmp").
void WriteArchiveWithout(const std::filesystem::path& archive, const std::vector<std::string>& leftOut);

// Whether anything unpacked is left in folder.
bool ResourceTreeLeft(const std::filesystem::path& folder);

// Every file and folder under root (links not followed), as sorted
// relative paths.
std::vector<std::string> TreeOf(const std::filesystem::path& root);

// The wall clock of a test: noon when the fake millisecond clock starts, and
// a minute further every ten of its seconds, so that the clock's text
// changes during a hand.
class FastLocalTime final : public LocalTimeSource {
public:
    explicit FastLocalTime(FakeClock& ticks) : ticks_(ticks) {}
    ClockTime Now() const override;

private:
    FakeClock& ticks_;
};

// A run as the start button leaves it: options applied, layout computed, the
// tree unpacked in treeBase; headless, with a fixed seed and a fake clock.
struct HeadlessRun {
    HeadlessRun(int16 players, bool partnerships, const std::filesystem::path& treeBase);

    std::unique_ptr<GameRun> Run;
    FakeClock Clock;
    FastLocalTime Time{Clock};
};

// Plays seat 0 as a person would: when the game waits for it, the mouse
// rests, glides to where it will click, rests again and clicks (a card of the
// computer players' choice, or the score sheet away); R is pressed once at
// the first turn of each hand, and Escape once done says so. Before each
// frame it hands the previous one to the watcher.
class ScriptedHuman final : public FrameInputSource {
public:
    // Frames of a wait: resting, gliding, resting again, then the click.
    static constexpr int RestFrames = 6;
    static constexpr int GlideFrames = 4;
    static constexpr int WaitFrames = 2 * RestFrames + GlideFrames;

    using Done = std::function<bool(const GameData&)>;
    using Watcher = std::function<void()>;

    ScriptedHuman(GameRun& run, FakeClock& clock, std::uint32_t msPerFrame, Done done, Watcher watcher = {});

    FrameInput ReadInput() override;
    void ReadPointer(int32& x, int32& y) override;

    int32 PointerX() const { return pointerX_; }
    int32 PointerY() const { return pointerY_; }
    std::int64_t Frames() const { return frames_; }

private:
    FrameInput Decide();
    // The input of the click that ends this wait, the pointer where it lands.
    FrameInput Aim() const;
    void Glide(int step);

    GameRun& run_;
    FakeClock& clock_;
    std::uint32_t msPerFrame_;
    Done done_;
    Watcher watcher_;
    int32 pointerX_ = 400;
    int32 pointerY_ = 300;
    int waited_ = 0;
    FrameInput aim_;
    int32 glideFromX_ = 0;
    int32 glideFromY_ = 0;
    int16 sortedHand_ = 0;
    std::int64_t frames_ = 0;
};

// Runs f with stderr captured and returns what it wrote.
std::string CapturedStderr(const std::function<void()>& f);

} // namespace corvane::test
