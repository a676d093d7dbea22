#pragma once
// Sound through SDL audio: one device at 22050 Hz, 2 channels, 16 bits, fed
// by our mixer. Without a device the game stays silent and nothing is said.

#include "game/Services.h"
#include "platform/Mixer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// SDL's "dummy" driver accepts a device but plays nothing; the game treats
// it as no device. Tests may let it count, to run the mixer on a device.
enum class DummyDriver : std::uint8_t { IsNoDevice, CountsAsDevice };

class SdlSound final : public SoundBoard {
public:
    SdlSound() = default;
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Opens the default device. Any failure leaves SoundEnabled false.
    void InitSound(DummyDriver dummy = DummyDriver::IsNoDevice);
    bool SoundEnabled() const { return enabled_; }

    // When enabled: reads the WAV file into the sound's buffer. A file that
    // cannot be read leaves the sound silent; returns whether it loaded.
    bool LoadSound(SoundId id, const std::string& path);
    // The same from a WAV file already in memory.
    bool LoadSound(SoundId id, std::span<const std::uint8_t> wav);

    // When enabled: starts the sound unless it still plays.
    void PlaySound(SoundId id) override;

    bool Playing(SoundId id) const;

    // The sound switch: muted, nothing plays (kept across InitSound).
    void SetMuted(bool muted);
    bool Muted() const { return mixer_.Muted(); }

    // Stops and closes the device; a second call does nothing.
    void Close();

private:
    static void Callback(void* self, std::uint8_t* stream, int length);
    bool Keep(SoundId id, std::optional<std::vector<std::int16_t>> samples);

    Mixer mixer_;
    std::uint32_t device_ = 0;
    bool audioStarted_ = false;
    bool enabled_ = false;
};

} // namespace corvane
