/*
 * Turns a finished Stereo buffer into a complete WAV file in memory: a 44-byte header, then left
 * and right samples in turn. The sizes in the header are computed before any sample is appended.
 */
#include "tools/assets/WavWriter.h"

#include "tools/assets/LittleEndian.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace corvane::assets {

namespace {

constexpr int Channels = 2;
constexpr int BitsPerSample = 16;
constexpr int BlockAlign = Channels * BitsPerSample / 8;

void putSample(QByteArray& out, double v)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(v >= -1.0 && v <= 1.0))
        throw std::runtime_error("sound sample outside full scale");
    // Scaling by 32767 keeps +1.0 within 16 bits; -1.0 becomes -32767.
    const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0));
    putU16(out, static_cast<std::uint16_t>(s));
}

} // namespace

QByteArray encodeWav(const Stereo& sound)
{
    const auto frames = static_cast<std::uint32_t>(sound.size());
    const std::uint32_t dataBytes = frames * BlockAlign;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(44 + dataBytes));
    out.append("RIFF", 4);
    // Counts everything after this field: 36 more header bytes plus the samples.
    putU32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, Channels);
    putU32(out, SampleRate);
    putU32(out, SampleRate * BlockAlign);
    putU16(out, BlockAlign);
    putU16(out, BitsPerSample);
    out.append("data", 4);
    putU32(out, dataBytes);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        putSample(out, sound.left[i]);
        putSample(out, sound.right[i]);
    }
    return out;
}

} // namespace corvane::assets
