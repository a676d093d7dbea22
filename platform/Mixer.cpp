/*
 * Plays each sound at most once at a time from its own voice and sums the playing voices into the
 * output. Start rewinds a voice, and each Mix call advances it until its samples run out. Load
 * replaces the very buffer Mix reads from, which is why the two must not overlap.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <limits>

namespace corvane {

void Mixer::Load(SoundId id, std::vector<std::int16_t> samples)
{
    Voice& v = voices_[Index(id)];
    v.Samples = std::move(samples);
    // A position left from longer samples could lie past the new end, and the subtraction in Mix
    // would wrap around.
    v.Position = 0;
    v.Playing = false;
}

void Mixer::Start(SoundId id)
{
    Voice& v = voices_[Index(id)];
    if (v.Playing || v.Samples.empty() || muted_)
        return;
    v.Position = 0;
    v.Playing = true;
}

void Mixer::SetMuted(bool muted)
{
    muted_ = muted;
    if (!muted)
        return;
    // Unmuting does not resume these voices; each needs a new Start, which begins at sample 0.
    for (Voice& v : voices_)
        v.Playing = false;
}

void Mixer::Mix(std::span<std::int16_t> out)
{
    // A block at a time into a wide accumulator, so that the sum of several
    // loud sounds clips instead of wrapping around.
    constexpr std::size_t Block = 512;
    std::array<std::int32_t, Block> sum{};
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t n = std::min(Block, out.size() - done);
        std::fill_n(sum.begin(), n, 0);
        for (Voice& v : voices_) {
            if (!v.Playing)
                continue;
            // A playing voice has its position below its size, so this cannot wrap. A sound of 600
            // samples gives 512 to the first block and 88 to the second.
            const std::size_t take = std::min(n, v.Samples.size() - v.Position);
            const std::int16_t* src = v.Samples.data() + v.Position;
            for (std::size_t i = 0; i < take; ++i)
                sum[i] += src[i];
            v.Position += take;
            if (v.Position >= v.Samples.size())
                v.Playing = false;
        }
        // Saturates: 30000 + 10000 becomes 32767 rather than a negative sample.
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t s = std::clamp<std::int32_t>(sum[i], std::numeric_limits<std::int16_t>::min(),
                                                             std::numeric_limits<std::int16_t>::max());
            out[done + i] = static_cast<std::int16_t>(s);
        }
        done += n;
    }
}

} // namespace corvane
