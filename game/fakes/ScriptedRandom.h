#pragma once
// A random source that returns given values in order, for tests that pin
// down which draw goes where.

#include "game/Services.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace corvane {

class ScriptedRandom final : public RandomSource {
public:
    static constexpr std::size_t Capacity = 256;

    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> values) { Add(values); }

    void Add(std::initializer_list<float> values)
    {
        for (float v : values) {
            values_[count_++ % Capacity] = v;
        }
    }

    // 0 once the script is used up; Overrun tells.
    float Draw() override
    {
        if (next_ >= count_) {
            ++overrun_;
            return 0.0f;
        }
        return values_[next_++];
    }

    std::size_t Used() const { return next_; }
    std::size_t Left() const { return count_ - next_; }
    std::size_t Overrun() const { return overrun_; }

private:
    std::array<float, Capacity> values_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    std::size_t overrun_ = 0;
};

} // namespace corvane
