#pragma once
#include <QByteArray>
#include <QImage>

namespace corvane::assets {

// Uncompressed 24-bit Windows bitmap, bottom-up rows, fixed header values, so
// the same picture always gives the same bytes.
QByteArray encodeBmp24(const QImage& picture);

} // namespace corvane::assets
