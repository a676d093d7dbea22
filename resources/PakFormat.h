#pragma once
// The on-disk layout of a Quake II PAK archive and the one scramble value
// shared by the reader and the archive writer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// Every stored data byte is the plain byte plus this value, modulo 256.
// Headers, names, offsets and sizes are stored plain.
inline constexpr std::uint8_t PakScramble = 0x5B;
// Ordinary Quake II archives store their data plain.
inline constexpr std::uint8_t PakNoScramble = 0x00;

inline constexpr std::string_view PakIdent = "PACK";
inline constexpr std::int64_t PakHeaderSize = 12;
inline constexpr std::int64_t PakDirEntrySize = 64;
inline constexpr std::size_t PakNameLength = 56;
// Far more entries than any resource archive holds, and a directory of at
// most 4 MB: a header asking for more is refused before anything is read.
inline constexpr std::int64_t PakMaxEntries = 65536;

struct PakHeader {
    std::int32_t DirOffset = 0;
    std::int32_t DirLength = 0;
};

struct PakDirEntry {
    std::string Name; // the whole 56-byte field, padding kept
    std::int32_t Offset = 0;
    std::int32_t Size = 0;
};

constexpr std::uint8_t ScrambleByte(std::uint8_t plain, std::uint8_t scramble)
{
    return static_cast<std::uint8_t>(plain + scramble);
}

constexpr std::uint8_t DescrambleByte(std::uint8_t stored, std::uint8_t scramble)
{
    return static_cast<std::uint8_t>(stored - scramble);
}

// Fields are little-endian whatever the host.
constexpr std::int32_t ReadLe32(const std::uint8_t* p)
{
    const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(u);
}

constexpr void WriteLe32(std::uint8_t* p, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// The name without the padding of its field (trailing NULs and spaces).
std::string_view WithoutPadding(std::string_view nameField);

// The name as one safe line of text: bytes outside printable ASCII become \xNN.
std::string PrintableName(std::string_view name);

} // namespace corvane
