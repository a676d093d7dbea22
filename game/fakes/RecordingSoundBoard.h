#pragma once
// A sound board that plays nothing and remembers what it was asked to play.

#include "game/Services.h"

#include <array>
#include <cstddef>

namespace corvane {

class RecordingSoundBoard final : public SoundBoard {
public:
    static constexpr std::size_t LogSize = 256;

    void PlaySound(SoundId id) override
    {
        ++counts_[static_cast<std::size_t>(id)];
        if (total_ < LogSize) {
            log_[total_] = id;
        }
        ++total_;
    }

    int Count(SoundId id) const { return counts_[static_cast<std::size_t>(id)]; }
    std::size_t Total() const { return total_; }
    // The i-th sound since the last Clear, for the first LogSize sounds.
    SoundId At(std::size_t i) const { return log_[i]; }
    void Clear() { *this = RecordingSoundBoard{}; }

private:
    std::array<int, SoundCount> counts_{};
    std::array<SoundId, LogSize> log_{};
    std::size_t total_ = 0;
};

} // namespace corvane
