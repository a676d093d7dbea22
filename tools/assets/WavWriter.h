#pragma once
#include "tools/assets/Stereo.h"

#include <QByteArray>

namespace corvane::assets {

// PCM WAV, 2 channels, 22050 Hz, 16 bits. Samples outside [-1, 1] are an
// error: the synthesis must normalise below full scale itself.
QByteArray encodeWav(const Stereo& sound);

} // namespace corvane::assets
