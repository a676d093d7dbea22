#include "headless/ExpertSeats.h"

#include "ai/ExpertPlayer.h"

#include <algorithm>
#include <chrono>

namespace corvane {

namespace {

// A choice takes far less than this; longer ones are counted together.
constexpr std::uint32_t CountedMicros = 1u << 18;

} // namespace

ChoiceTimes::ChoiceTimes() : perMicro_(CountedMicros + 1) {}

void ChoiceTimes::Add(std::uint32_t micros)
{
    ++perMicro_[std::min(micros, CountedMicros)];
    ++count_;
    max_ = std::max(max_, micros);
}

std::uint32_t ChoiceTimes::Median() const
{
    const std::int64_t rank = (count_ + 1) / 2;
    std::int64_t seen = 0;
    for (std::uint32_t micros = 0; micros <= CountedMicros && count_ > 0; ++micros) {
        seen += perMicro_[micros];
        if (seen >= rank) {
            return micros;
        }
    }
    return 0;
}

std::int16_t ExpertSeats::ChooseCard(const SeatView& view)
{
    const auto start = std::chrono::steady_clock::now();
    const std::int16_t card = ExpertCard(view, seed_);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    times_.Add(static_cast<std::uint32_t>(std::min<std::int64_t>(took.count(), UINT32_MAX)));
    return card;
}

} // namespace corvane
