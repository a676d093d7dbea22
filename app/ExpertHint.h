#pragma once
// H, while the human may pick: the keyboard frame goes onto the card the
// expert would play from the human's seat, so Enter plays it. The expert
// works on a thread of its own from a copy of what the human's seat may
// know, and the frame shows the card once it is ready: no frame waits.

#include "app/FrameInput.h"
#include "game/GameData.h"
#include "game/SeatView.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace corvane {

// What a seat knows when it is to play, copied out of the game.
struct HintPosition {
    int16 Seat = 0;
    int16 PlayerCount = 4;
    bool Partnerships = false;
    int16 HandNo = 0;
    SeatLevels Levels{};
    std::array<int16, 16> HandIds{};
    int16 HandCount = 0;
    TableCards Table{};
    int16 TableCount = 0;
    std::array<PileRec, 4> Piles{};
    HandPlays Plays{};
    int16 PlayCount = 0;
    std::array<int16, 4> TotalScore{};
};

HintPosition HintPositionOf(const GameData& g);
HintPosition PositionOf(const SeatView& v);
// The view of that seat on the copy; never the undealt card.
SeatView ViewOf(const HintPosition& p, const CardTables& cards);
// The same turn of the same match as far as the seat can tell (the order of
// its cards in hand aside).
bool SamePosition(const HintPosition& a, const HintPosition& b);

class ExpertHint {
public:
    // seed: the expert's seed of this game; cards: the game's card tables.
    ExpertHint(std::uint64_t seed, const CardTables& cards);
    ~ExpertHint();
    ExpertHint(const ExpertHint&) = delete;
    ExpertHint& operator=(const ExpertHint&) = delete;

    // Asks for the card of this position, unless it is asked for already.
    void Ask(const GameData& g);
    // The card asked for, once worked out, if the game is still at the
    // position it was asked for; -1 meanwhile. Given once per question.
    int16 TakeAnswer(const GameData& g);
    // A question is open: the frame loop must not sleep until a key.
    bool Waiting() const { return asked_; }

    // The H key's latch: one question per press.
    bool KeyLatch = false;

private:
    void Work();

    const std::uint64_t seed_;
    const CardTables cards_;
    bool asked_ = false; // the frame's side only
    HintPosition question_;

    std::mutex mutex_;
    std::condition_variable wake_;
    // Under mutex_: the position to work on, the position and card last
    // worked out, and whether the worker is to end.
    HintPosition wanted_;
    std::uint64_t wantedNo_ = 0;
    HintPosition answered_;
    std::uint64_t answeredNo_ = 0;
    int16 answer_ = -1;
    bool stop_ = false;
    HintPosition working_; // the worker's own copy
    std::thread worker_;
};

// H once per press while the human may pick asks for the hint; the answer,
// when it comes for the position the game is still at, shows the keyboard
// frame on that card.
void HandleHintKey(ExpertHint& hint, GameData& g, const FrameInput& in);

} // namespace corvane
