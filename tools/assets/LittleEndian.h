#pragma once
// BMP and WAV headers store their numbers little-endian.

#include <QByteArray>

#include <cstdint>

namespace corvane::assets {

inline void putU16(QByteArray& out, std::uint32_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

inline void putU32(QByteArray& out, std::uint32_t v)
{
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

} // namespace corvane::assets
