#pragma once
// The sound mixer: one voice per sound, 16-bit stereo at the device rate.
// Starting a voice that is still playing leaves it where it is; a voice that
// has finished starts again from the beginning. Voices are summed and
// saturated to the 16-bit range. No locking here: the owner of the device
// locks around Start and Load while the device runs.

#include "game/Services.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

class Mixer {
public:
    static constexpr int Channels = 2;

    // Replaces a sound's samples (interleaved stereo); its voice stops.
    void Load(SoundId id, std::vector<std::int16_t> samples);

    // Starts a sound once; does nothing while it still plays, when empty or
    // while muted.
    void Start(SoundId id);

    // Muting stops every voice at once; sounds started meanwhile never play.
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    bool Playing(SoundId id) const { return voices_[Index(id)].Playing; }

    // Writes out.size() interleaved samples: the playing voices summed.
    void Mix(std::span<std::int16_t> out);

private:
    struct Voice {
        std::vector<std::int16_t> Samples;
        std::size_t Position = 0;
        bool Playing = false;
    };

    static constexpr std::size_t Index(SoundId id) { return static_cast<std::size_t>(id); }

    std::array<Voice, SoundCount> voices_;
    bool muted_ = false;
};

} // namespace corvane
