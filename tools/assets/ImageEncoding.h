#pragma once
// Encoders with fixed settings, so the same picture gives the same bytes.
#include <QByteArray>
#include <QImage>

namespace corvane::assets {

inline constexpr int JpegQuality = 92;

QByteArray encodeJpeg(const QImage& picture);
QByteArray encodePng(const QImage& picture);

// Decodes what an encoder produced; throws if it cannot be read back.
QImage decodeImage(const QByteArray& bytes, const char* format);

} // namespace corvane::assets
