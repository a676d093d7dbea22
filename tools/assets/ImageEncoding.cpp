/*
 * Writes pictures as JPEG or PNG into memory and reads such bytes back. Both encoders share
 * encode, and a failed write or read throws std::runtime_error instead of returning an empty
 * result.
 */
#include "tools/assets/ImageEncoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <stdexcept>

namespace corvane::assets {

namespace {

constexpr int DotsPerMetre = 3780; // 96 dpi, whatever the screen says

QByteArray encode(QImage picture, const char* format, int quality)
{
    // The picture came in by value, so setting the resolution leaves the caller's image unchanged.
    picture.setDotsPerMeterX(DotsPerMetre);
    picture.setDotsPerMeterY(DotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(picture))
        throw std::runtime_error(std::string("cannot encode ") + format + ": " + writer.errorString().toStdString());
    return bytes;
}

} // namespace

QByteArray encodeJpeg(const QImage& picture)
{
    // JPEG stores no alpha, so the picture becomes plain RGB before it reaches the writer.
    return encode(picture.convertToFormat(QImage::Format_RGB32), "jpg", JpegQuality);
}

QByteArray encodePng(const QImage& picture)
{
    return encode(picture, "png", 0); // quality 0 is the strongest compression
}

QImage decodeImage(const QByteArray& bytes, const char* format)
{
    QImage image;
    if (!image.loadFromData(bytes, format))
        throw std::runtime_error(std::string("cannot decode the ") + format + " just written");
    return image;
}

} // namespace corvane::assets
