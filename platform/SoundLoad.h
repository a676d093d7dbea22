#pragma once
// Reads a WAV file and converts it once to the device format: 22050 Hz,
// 2 channels, signed 16-bit in native byte order.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

inline constexpr int SoundRate = 22050;
inline constexpr int SoundChannels = 2;

// The largest sound file read: a sound converted to the device format may grow
// several times over.
inline constexpr std::int64_t MaxSoundFileBytes = 16LL << 20;

// What a sound file may ask of the converter: a rate far outside what any
// recording uses makes it take memory without bound, and a sound longer than
// this holds the device format's megabytes for nothing.
inline constexpr int MinSoundFileRate = 8000;
inline constexpr int MaxSoundFileRate = 96000;
inline constexpr int MaxSoundFileChannels = 2;
inline constexpr std::int64_t MaxSoundSeconds = 60;

// Interleaved stereo samples; nothing when the file cannot be read or
// converted (SDL_GetError tells why). The file is opened once without
// following a link or waiting on a FIFO and must be a regular file of at most
// MaxSoundFileBytes.
std::optional<std::vector<std::int16_t>> LoadWavForDevice(const std::string& path);

// The same from a WAV file already in memory.
std::optional<std::vector<std::int16_t>> LoadWavForDevice(std::span<const std::uint8_t> wav);

} // namespace corvane
