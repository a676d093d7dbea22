/*
 * Plays sounds through one SDL audio device, whose callback pulls samples from the mixer while the
 * game's calls load and start sounds in it. The callback runs on SDL's own thread, so the methods
 * here take the device lock around their mixer calls. Until InitSound has succeeded, loading and
 * playing do nothing and return at once.
 */
#include "platform/SdlSound.h"

#include "platform/QuietAlsa.h"
#include "platform/SoundLoad.h"

#include <SDL.h>

#include <cstring>
#include <span>

namespace corvane {

SdlSound::~SdlSound() { Close(); }

void SdlSound::InitSound(DummyDriver dummy)
{
    Close();
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    // SDL counts the starts of a subsystem; this flag lets Close match this one with a single
    // quit, even if no device opens.
    audioStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (dummy == DummyDriver::IsNoDevice && driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        Close();
        return;
    }

    SDL_AudioSpec want{};
    want.freq = SoundRate;
    want.format = AUDIO_S16SYS;
    want.channels = SoundChannels;
    want.samples = 512; // about 23 ms: a card sound starts with its card
    want.callback = &SdlSound::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        Close();
        return;
    }
    // A device opens paused, so the callback first runs after the unpause below.
    enabled_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

bool SdlSound::LoadSound(SoundId id, const std::string& path)
{
    if (!enabled_)
        return false;
    return Keep(id, LoadWavForDevice(path));
}

bool SdlSound::LoadSound(SoundId id, std::span<const std::uint8_t> wav)
{
    if (!enabled_)
        return false;
    return Keep(id, LoadWavForDevice(wav));
}

// The samples are converted before this is called, so the lock is held only for the hand-over. On
// a failed load the mixer is not touched; an empty vector counts as loaded.
bool SdlSound::Keep(SoundId id, std::optional<std::vector<std::int16_t>> samples)
{
    if (!samples)
        return false;
    SDL_LockAudioDevice(device_);
    mixer_.Load(id, std::move(*samples));
    SDL_UnlockAudioDevice(device_);
    return true;
}

void SdlSound::PlaySound(SoundId id)
{
    if (!enabled_)
        return;
    SDL_LockAudioDevice(device_);
    mixer_.Start(id);
    SDL_UnlockAudioDevice(device_);
}

bool SdlSound::Playing(SoundId id) const
{
    if (!enabled_)
        return false;
    SDL_LockAudioDevice(device_);
    const bool playing = mixer_.Playing(id);
    SDL_UnlockAudioDevice(device_);
    return playing;
}

void SdlSound::SetMuted(bool muted)
{
    // Muting may come before InitSound or after Close; there is then no device to lock and no
    // callback to guard against.
    if (device_ != 0)
        SDL_LockAudioDevice(device_);
    mixer_.SetMuted(muted);
    if (device_ != 0)
        SDL_UnlockAudioDevice(device_);
}

void SdlSound::Close()
{
    // Closing waits for a running callback to end, so the mixer can be destroyed afterwards. It
    // must come before the subsystem quits.
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
    enabled_ = false;
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

void SdlSound::Callback(void* self, std::uint8_t* stream, int length)
{
    // SDL holds the device lock while it calls back.
    auto* sound = static_cast<SdlSound*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    // The length is in bytes: 512 frames of two 16-bit channels are 2048 bytes, a span of 1024
    // samples.
    sound->mixer_.Mix(std::span<std::int16_t>(samples, static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

} // namespace corvane
