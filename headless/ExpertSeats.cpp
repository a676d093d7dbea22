#include "headless/ExpertSeats.h"

#include "ai/ExpertPlayer.h"

#include <algorithm>
#include <ctime>

namespace corvane {

namespace {

// A choice takes far less than this; longer ones are counted together.
constexpr std::uint32_t CountedMicros = 1u << 18;

// The thread's own time on the CPU: what a choice costs one core, however
// busy the machine is with other work.
std::int64_t ThreadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000 + t.tv_nsec / 1'000;
}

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
    const std::int64_t start = ThreadMicros();
    const std::int16_t card = ExpertCard(view, seed_);
    times_.Add(static_cast<std::uint32_t>(std::clamp<std::int64_t>(ThreadMicros() - start, 0, UINT32_MAX)));
    return card;
}

} // namespace corvane
