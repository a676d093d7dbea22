#include "platform/PictureScale.h"

#include "platform/Dither565.h"

#include "platform/ScaledBlit.h"
#include "platform/SurfaceOps.h"

#include <QImage>

#include <algorithm>

namespace corvane {
namespace {

constexpr QRgb KeyArgb = 0xFFFF00FFu;

std::uint16_t ToRgb565(int r, int g, int b)
{
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A colour that only rounds to the key keeps its meaning of "drawn": one step
// more green is the nearest value that is not the key.
std::uint16_t NotKey(std::uint16_t pixel) { return pixel == KeyColour ? static_cast<std::uint16_t>(pixel ^ 0x0020) : pixel; }

// One pass from the decoded picture to premultiplied ARGB with the key as
// transparency; every other pixel is opaque, so premultiplying changes nothing.
QImage KeyedToPremultiplied(const QImage& decoded)
{
    const QImage rgb = decoded.format() == QImage::Format_RGB32 || decoded.format() == QImage::Format_ARGB32
                           ? decoded
                           : decoded.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.width(), rgb.height(), QImage::Format_ARGB32_Premultiplied);
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = from[x] | 0xFF000000u;
            to[x] = p == KeyArgb ? 0u : p;
        }
    }
    return out;
}

Surface KeyedTo565(const QImage& scaled, bool dithered)
{
    Surface out = CreateSurface(scaled.width(), scaled.height());
    const int width = scaled.width();
    for (int y = 0; y < scaled.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        std::uint16_t* to = out.Row(y);
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x]; // premultiplied
            const int a = qAlpha(p);
            if (a * 2 < 255) {
                to[x] = KeyColour;
                continue;
            }
            if (a == 255) {
                to[x] = dithered ? Dither565(qRed(p), qGreen(p), qBlue(p), x, y)
                                 : NotKey(ToRgb565(qRed(p), qGreen(p), qBlue(p)));
                continue;
            }
            const auto unpremultiply = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
            const int r = unpremultiply(qRed(p)), g = unpremultiply(qGreen(p)), b = unpremultiply(qBlue(p));
            to[x] = dithered ? Dither565(r, g, b, x, y) : NotKey(ToRgb565(r, g, b));
        }
    }
    return out;
}

Surface PlainTo565(const QImage& scaled, bool dithered)
{
    Surface out = CreateSurface(scaled.width(), scaled.height());
    const int width = scaled.width();
    for (int y = 0; y < scaled.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        std::uint16_t* to = out.Row(y);
        for (int x = 0; x < width; ++x)
            to[x] = dithered ? Dither565(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), x, y)
                             : NotKey(ToRgb565(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return out;
}

// One more column and row, copies of the last: a piece at a fractional scale
// may cover one pixel more than round(size * k), depending on where it lands.
Surface WithEdgeCopied(const Surface& picture)
{
    Surface out = CreateSurface(picture.Width + 1, picture.Height + 1);
    for (std::int32_t y = 0; y < out.Height; ++y) {
        const std::uint16_t* from = picture.Row(std::min(y, picture.Height - 1));
        std::uint16_t* to = out.Row(y);
        std::copy(from, from + picture.Width, to);
        to[picture.Width] = from[picture.Width - 1];
    }
    return out;
}

} // namespace

std::optional<Surface> SurfaceFromMaster(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                         double scale)
{
    const std::optional<PictureSize> size = ReadPictureSize(compressed, shape.Type);
    if (!size || size->Width <= 0 || size->Height <= 0 || size->Width > MaxPictureSide ||
        size->Height > MaxPictureSide)
        return std::nullopt;
    const char* format = shape.Type == PictureType::Png ? "PNG" : shape.Type == PictureType::Jpeg ? "JPG" : "BMP";
    QImage master = QImage::fromData(compressed.data(), static_cast<int>(compressed.size()), format);
    if (master.isNull() || shape.BaseWidth <= 0 || shape.BaseHeight <= 0)
        return std::nullopt;
    const int width = ScaledEdge(shape.BaseWidth, scale);
    const int height = ScaledEdge(shape.BaseHeight, scale);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    Surface out;
    if (shape.Keyed) {
        master = KeyedToPremultiplied(master);
        const QImage scaled = master.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        out = WithEdgeCopied(KeyedTo565(scaled, shape.Dithered));
    } else {
        master = master.convertToFormat(QImage::Format_RGB32);
        const QImage scaled = master.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        out = WithEdgeCopied(PlainTo565(scaled, shape.Dithered));
    }
    out.BaseWidth = shape.BaseWidth;
    out.BaseHeight = shape.BaseHeight;
    return out;
}

} // namespace corvane
