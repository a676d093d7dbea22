#pragma once
// A tick clock that moves only when told to.

#include "game/Services.h"

#include <cstdint>

namespace corvane {

class FakeClock final : public TickClock {
public:
    explicit FakeClock(std::uint32_t start = 0) : now_(start) {}

    std::uint32_t Now() override { return now_; }

    // Unsigned, so the counter wraps like the real one.
    void Advance(std::uint32_t ms) { now_ += ms; }
    void Set(std::uint32_t ms) { now_ = ms; }

private:
    std::uint32_t now_;
};

} // namespace corvane
