#pragma once
// Drives the real game frame by frame, exactly as the frame loop does, with
// seat 0 played through the mouse and a fake clock.

#include "app/FrameInput.h"
#include "game/fakes/HeadlessGame.h"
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
};

enum class SimStatus { Running, Finished, Failed };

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

    const GameData& Game() const { return game_.g; }
    GameData& Game() { return game_.g; }
    const SimSummary& Summary() const { return summary_; }
    // Why the simulation failed, when it did.
    std::string_view Failure() const { return failure_; }

private:
    FrameInput NextInput();
    void Observe();
    void ObservePlay();
    void ObserveTrick();
    void ObserveStateChange();
    SimStatus Fail(std::string_view why);

    SimOptions options_;
    TraceWriter* trace_;
    HeadlessGame game_;
    SimSummary summary_;
    std::string_view failure_;

    StateId lastState_ = StateId::None;
    bool playInFlight_ = false;
    bool trickReported_ = false;
    bool sortDoneThisHand_ = false;
    int16 aimedCard_ = -1;
    std::int64_t framesThisHand_ = 0;
};

// Seat and slot of the hand card travelling to the table, if any.
bool FindCardInFlight(const GameData& g, int16& seat, int16& slot);

} // namespace corvane::sim
