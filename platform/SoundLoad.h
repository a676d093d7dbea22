#pragma once
// Reads a WAV file and converts it once to the device format: 22050 Hz,
// 2 channels, signed 16-bit in native byte order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

inline constexpr int SoundRate = 22050;
inline constexpr int SoundChannels = 2;

// Interleaved stereo samples; nothing when the file cannot be read or
// converted (SDL_GetError tells why).
std::optional<std::vector<std::int16_t>> LoadWavForDevice(const std::string& path);

} // namespace corvane
