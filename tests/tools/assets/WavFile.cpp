/*
 * Reads a sound file with a fixed 44-byte header into its format fields and 16-bit samples.
 * parseWav compares the RIFF and data sizes with the real length before it reads the samples, and
 * a failed test goes through refuse, which sets the reason and yields the empty result.
 */
#include "tests/tools/assets/WavFile.h"

namespace corvane::tests {

namespace {

std::uint32_t u32(const QByteArray& b, int at)
{
    const auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

int u16(const QByteArray& b, int at) { return static_cast<int>(u32(b, at) & 0xFFFF); }

std::nullopt_t refuse(QString& why, const char* reason)
{
    why = QString::fromLatin1(reason);
    return std::nullopt;
}

} // namespace

std::optional<Wav> parseWav(const QByteArray& b, QString& why)
{
    if (b.size() < 44 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE" || b.mid(12, 4) != "fmt ")
        return refuse(why, "not a RIFF/WAVE file");
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself: a 48-byte file
    // states 40.
    if (u32(b, 4) != static_cast<std::uint32_t>(b.size() - 8))
        return refuse(why, "RIFF size field is wrong");
    if (u32(b, 16) != 16 || u16(b, 20) != 1)
        return refuse(why, "not plain PCM");
    // "data" has to stand at offset 36, so a file with another chunk in between is refused.
    if (b.mid(36, 4) != "data" || u32(b, 40) != static_cast<std::uint32_t>(b.size() - 44))
        return refuse(why, "data chunk size is wrong");
    Wav w;
    w.channels = u16(b, 22);
    w.sampleRate = static_cast<int>(u32(b, 24));
    w.byteRate = static_cast<int>(u32(b, 28));
    w.blockAlign = u16(b, 32);
    w.bitsPerSample = u16(b, 34);
    if (w.bitsPerSample != 16 || (b.size() - 44) % 2 != 0)
        return refuse(why, "not 16-bit samples");
    for (qsizetype at = 44; at < b.size(); at += 2)
        w.samples.push_back(static_cast<std::int16_t>(u16(b, static_cast<int>(at))));
    return w;
}

} // namespace corvane::tests
