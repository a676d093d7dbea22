#include "platform/SoundLoad.h"

#include <SDL.h>

#include <cstring>

namespace corvane {

std::optional<std::vector<std::int16_t>> LoadWavForDevice(const std::string& path)
{
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr)
        return std::nullopt;

    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, SoundChannels, SoundRate) < 0) {
        SDL_FreeWAV(data);
        return std::nullopt;
    }
    cvt.len = static_cast<int>(length);
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0)
        return std::nullopt;
    const std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;

    // Whole stereo frames only.
    constexpr std::size_t FrameBytes = sizeof(std::int16_t) * SoundChannels;
    std::vector<std::int16_t> samples((bytes / FrameBytes) * SoundChannels);
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

} // namespace corvane
