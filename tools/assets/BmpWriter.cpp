/*
 * Encodes an image as a 24-bit BMP in memory: a 54-byte header, then the rows from bottom to top.
 * All sizes are worked out first, because the header states them before any pixel is appended.
 */
#include "tools/assets/BmpWriter.h"

#include "tools/assets/LittleEndian.h"

#include <cstdint>

namespace corvane::assets {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr std::uint32_t PixelsPerMetre = 2835; // 72 dpi

} // namespace

QByteArray encodeBmp24(const QImage& picture)
{
    // RGB32 makes every pixel one QRgb, which the cast of the scan line below relies on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, while
    // a width of 4 needs exactly 12.
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * height;
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + dataBytes));
    out.append("BM", 2);
    putU32(out, offset + dataBytes);
    putU32(out, 0);
    putU32(out, offset);
    putU32(out, InfoHeaderSize);
    putU32(out, width);
    // A positive height declares bottom-up rows, so the loop below has to count y down.
    putU32(out, height);
    putU16(out, 1);  // planes
    putU16(out, 24); // bits per pixel
    putU32(out, 0);  // BI_RGB
    putU32(out, dataBytes);
    putU32(out, PixelsPerMetre);
    putU32(out, PixelsPerMetre);
    putU32(out, 0);
    putU32(out, 0);

    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // BMP stores blue first, then green and red.
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad)
            out.append('\0');
    }
    return out;
}

} // namespace corvane::assets
