/*
 * Loads a WAV file and converts it to the mixer's sample format. The overload for a path reads the
 * whole file and passes its bytes to the other, which has SDL parse them, checks the wave's rate,
 * channels and length, converts it in a work buffer and returns whole stereo frames. Refusals made
 * here are put in SDL's error text, so a caller finds the reason in the same place as for SDL's
 * own failures.
 */
#include "platform/SoundLoad.h"

#include "io/FolderIo.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <fcntl.h>

namespace corvane {
namespace {

// Why the wave is refused before it is converted, or nothing.
std::optional<std::string> CheckWave(const SDL_AudioSpec& spec, Uint32 length)
{
    if (spec.freq < MinSoundFileRate || spec.freq > MaxSoundFileRate)
        return "the sound's rate of " + std::to_string(spec.freq) + " Hz is outside " +
               std::to_string(MinSoundFileRate) + ".." + std::to_string(MaxSoundFileRate) + " Hz";
    if (spec.channels < 1 || spec.channels > MaxSoundFileChannels)
        return "the sound has " + std::to_string(spec.channels) + " channels, not 1 or 2";
    const std::int64_t frameBytes = static_cast<std::int64_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0)
        return "the sound's sample format is not known";
    // A frame is one sample for each channel, 4 bytes for 16-bit stereo. At 22050 Hz the limit is
    // 60 * 22050 = 1323000 frames.
    const std::int64_t frames = static_cast<std::int64_t>(length) / frameBytes;
    if (frames > MaxSoundSeconds * spec.freq)
        return "the sound is longer than " + std::to_string(MaxSoundSeconds) + " seconds";
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::int16_t>> LoadWavForDevice(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (auto r = ReadWholeFileAt(AT_FDCWD, path, MaxSoundFileBytes, bytes, path); !r.Ok()) {
        // The reason goes in as an argument, so a percent sign in a path is not read as a format.
        SDL_SetError("%s", r.Reason.c_str());
        return std::nullopt;
    }
    return LoadWavForDevice(bytes);
}

std::optional<std::vector<std::int16_t>> LoadWavForDevice(std::span<const std::uint8_t> wav)
{
    if (wav.size() > static_cast<std::size_t>(MaxSoundFileBytes)) {
        SDL_SetError("the sound file is too large");
        return std::nullopt;
    }
    SDL_RWops* in = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (in == nullptr)
        return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, on failure too, so it must not be closed here.
    if (SDL_LoadWAV_RW(in, 1, &spec, &data, &length) == nullptr)
        return std::nullopt;
    if (const std::optional<std::string> refused = CheckWave(spec, length)) {
        SDL_FreeWAV(data);
        SDL_SetError("%s", refused->c_str());
        return std::nullopt;
    }

    SDL_AudioCVT cvt{};
    // Returns 0 when the wave is already in the device format, which leaves cvt.needed at 0; only
    // a negative result is an error.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, SoundChannels, SoundRate) < 0) {
        SDL_FreeWAV(data);
        return std::nullopt;
    }
    // A wave with an empty data chunk is a silent sound, and SDL may hand
    // back no buffer for it at all.
    if (data == nullptr || length == 0) {
        SDL_FreeWAV(data);
        return std::vector<std::int16_t>{};
    }
    cvt.len = static_cast<int>(length);
    // SDL converts in place and the data may grow on the way, so the buffer holds len_mult times
    // the input, not just the final size.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0)
        return std::nullopt;
    const std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;

    // Whole stereo frames only.
    constexpr std::size_t FrameBytes = sizeof(std::int16_t) * SoundChannels;
    // The division drops a broken last frame: 10 bytes make 2 frames, so 4 samples, and the last 2
    // bytes are left out.
    std::vector<std::int16_t> samples((bytes / FrameBytes) * SoundChannels);
    if (!samples.empty())
        std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

} // namespace corvane
