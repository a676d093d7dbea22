#pragma once
// The computer seats at the expert level in the running game. A choice is
// worked out on a thread of its own from a copy of what the seat knows, from
// the frame its turn comes; the game lets the seat play once it is ready,
// and the frames go on meanwhile. The card is the one ExpertCard gives for
// that position and seed, wherever it is worked out.

#include "app/ExpertHint.h"
#include "game/Services.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace corvane {

class ExpertOpponents final : public ExpertChoice {
public:
    ExpertOpponents(std::uint64_t seed, const CardTables& cards);
    ~ExpertOpponents() override;
    ExpertOpponents(const ExpertOpponents&) = delete;
    ExpertOpponents& operator=(const ExpertOpponents&) = delete;

    bool Ready(const SeatView& view) override;
    std::int16_t ChooseCard(const SeatView& view) override;

private:
    void Work();

    const std::uint64_t seed_;
    const CardTables cards_;

    std::mutex mutex_;
    std::condition_variable wake_;
    // Under mutex_: the position to work on, the one last worked out and its
    // card, and whether the worker is to end.
    HintPosition wanted_;
    bool working_ = false;
    HintPosition answered_;
    bool answeredAny_ = false;
    std::int16_t answer_ = -1;
    bool stop_ = false;
    HintPosition copy_; // the worker's own
    std::thread worker_;
};

} // namespace corvane
