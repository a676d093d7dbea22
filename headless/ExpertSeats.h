#pragma once
// The expert level for the seats of a headless game: each choice worked out
// in the frame that asks for it, and timed.

#include "game/Services.h"

#include <cstdint>
#include <vector>

namespace corvane {

// How long the choices took on the CPU, to the microsecond. The counts are kept in
// place, so timing a choice allocates nothing.
class ChoiceTimes {
public:
    ChoiceTimes();
    void Add(std::uint32_t micros);
    std::int64_t Count() const { return count_; }
    std::uint32_t Median() const; // the lower middle one; 0 without choices
    std::uint32_t Max() const { return max_; }

private:
    std::vector<std::uint32_t> perMicro_; // the last one counts every longer choice
    std::int64_t count_ = 0;
    std::uint32_t max_ = 0;
};

class ExpertSeats final : public ExpertChoice {
public:
    explicit ExpertSeats(std::uint64_t seed) : seed_(seed) {}

    std::int16_t ChooseCard(const SeatView& view) override;
    const ChoiceTimes& Times() const { return times_; }

private:
    std::uint64_t seed_;
    ChoiceTimes times_;
};

} // namespace corvane
