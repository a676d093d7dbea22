#pragma once
// A strict reader for the game's sound layout: RIFF/WAVE with a 16-byte PCM
// "fmt " chunk followed directly by "data".
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane::tests {

struct Wav {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    int byteRate = 0;
    std::vector<std::int16_t> samples; // interleaved
};

std::optional<Wav> parseWav(const QByteArray& bytes, QString& why);

} // namespace corvane::tests
