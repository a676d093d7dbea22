#pragma once
// Drives the real game frame by frame, exactly as the frame loop does, with
// seat 0 played through the mouse and a fake clock.

#include "app/FrameInput.h"
#include "headless/HeadlessGame.h"
#include "tools/sim/AutoHuman.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/TraceWriter.h"

#include <cstdint>
#include <string_view>

namespace corvane::sim {

struct SimSummary {
    std::int64_t Matches = 0;
    std::int64_t Hands = 0;
    std::int64_t Tricks = 0;
    std::int64_t Frames = 0;
    std::int64_t HumanWins = 0;
    std::int64_t Sorts = 0;
    std::int64_t FramesSlept = 0; // counted in Frames, but not run
};

enum class SimStatus { Running, Finished, Failed };

// Told of every frame once it has run, with the game as the frame left it.
class FrameWatcher {
public:
    virtual ~FrameWatcher() = default;
    // frame counts from 1; pointer is where the human's mouse rests.
    virtual void FrameDone(const GameData& g, std::int64_t frame, ScreenPoint pointer) = 0;
};

// Where the pointer stands before the human's first click: the middle of the
// screen, as the mouse starts.
inline constexpr ScreenPoint StartPointer{400, 300};

class Simulator {
public:
    // trace may be null. The game is set up by Start, not here.
    Simulator(const SimOptions& options, TraceWriter* trace);

    // The first hand; reports it to the trace.
    void Start();
    // One frame. Running until the last match has ended.
    SimStatus Step();
    // Steps until finished or failed.
    SimStatus Run();
    // watcher may be null; it is told of every later frame.
    void Watch(FrameWatcher* watcher) { watcher_ = watcher; }

    const GameData& Game() const { return game_.g; }
    GameData& Game() { return game_.g; }
    const SimSummary& Summary() const { return summary_; }
    // The expert seats' choices and their times; null when every seat plays
    // by the book.
    const ExpertSeats* Expert() const { return game_.Expert.get(); }
    // The human's mouse: where it last clicked a card.
    ScreenPoint Pointer() const { return pointer_; }
    // Why the simulation failed, when it did.
    std::string_view Failure() const { return failure_; }

private:
    FrameInput NextInput();
    void SkipQuietFrames(const FrameInput& in);
    void Observe();
    void ObservePlay();
    void ObserveTrick();
    void ObserveStateChange();
    SimStatus Fail(std::string_view why);

    SimOptions options_;
    TraceWriter* trace_;
    FrameWatcher* watcher_ = nullptr;
    HeadlessGame game_;
    SimSummary summary_;
    std::string_view failure_;

    StateId lastState_ = StateId::None;
    bool playInFlight_ = false;
    bool trickReported_ = false;
    bool sortDoneThisHand_ = false;
    int16 aimedCard_ = -1;
    ScreenPoint pointer_ = StartPointer;
    std::int64_t framesThisHand_ = 0;
};

// Seat and slot of the hand card travelling to the table, if any.
bool FindCardInFlight(const GameData& g, int16& seat, int16& slot);

} // namespace corvane::sim
