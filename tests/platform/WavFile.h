#pragma once
// Writes small PCM WAV files for the sound tests.

#include "tests/support/ScratchFolder.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace corvane::wavtest {

inline void PutLe(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// `data` holds the sample bytes as they go into the file.
inline void WriteWav(const std::string& path, int rate, int channels, int bits, const std::vector<std::uint8_t>& data)
{
    std::ofstream out(path, std::ios::binary);
    const auto size = static_cast<std::uint32_t>(data.size());
    const int align = channels * bits / 8;
    out.write("RIFF", 4);
    PutLe(out, 36 + size, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    PutLe(out, static_cast<std::uint32_t>(rate * align), 4);
    PutLe(out, static_cast<std::uint32_t>(align), 2);
    PutLe(out, static_cast<std::uint32_t>(bits), 2);
    out.write("data", 4);
    PutLe(out, size, 4);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

inline std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t s : samples) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
    }
    return bytes;
}

// A file in the test process's own scratch folder, which goes with the process.
inline std::string TempPath(const std::string& name)
{
    static const test::ScratchFolder folder;
    return (folder / name).string();
}

} // namespace corvane::wavtest
