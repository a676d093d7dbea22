#include "platform/PictureScale.h"

#include "platform/PictureDecode.h"

#include <QImage>
#include <QtGlobal>
#include <SDL.h>

#include <algorithm>

namespace corvane {
namespace {

constexpr QRgb KeyArgb = 0xFFFF00FFu;

// The decoded picture made premultiplied ARGB in its own buffer, with the key
// as transparency; every other pixel is opaque, so premultiplying changes
// nothing.
void KeyedToPremultiplied(QImage& picture)
{
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture.convertTo(QImage::Format_RGB32);
    picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x] | 0xFF000000u;
            line[x] = p == KeyArgb ? 0u : p;
        }
    }
}

} // namespace

std::string PictureScalerName() { return std::string("Qt ") + qVersion(); }

std::optional<Surface> SurfaceFromMaster(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                         double scale)
{
    std::string why;
    return SurfaceFromMaster(compressed, shape, scale, why);
}

std::optional<Surface> SurfaceFromMaster(std::span<const std::uint8_t> compressed, const MasterShape& shape,
                                         double scale, std::string& why)
{
    const std::optional<MasterSizes> sizes = MasterSizesFor(compressed, shape, scale, why);
    if (!sizes)
        return std::nullopt;
    // Decoded by the game's own decoders, whose limits and silence on errors
    // Qt's readers do not have.
    SdlSurfacePtr decoded = DecodePicture(compressed, shape.Type, why, sizes->Master);
    if (!decoded)
        return std::nullopt;
    if (decoded->format->format != SDL_PIXELFORMAT_ARGB8888 && decoded->format->format != SDL_PIXELFORMAT_RGB24) {
        decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!decoded) {
            why = SDL_GetError();
            return std::nullopt;
        }
    }
    QImage master(static_cast<uchar*>(decoded->pixels), decoded->w, decoded->h, decoded->pitch,
                  decoded->format->format == SDL_PIXELFORMAT_RGB24 ? QImage::Format_RGB888 : QImage::Format_ARGB32);
    if (shape.Keyed)
        KeyedToPremultiplied(master);
    else
        master.convertTo(QImage::Format_RGB32);
    // Converted into a buffer of its own, the decoded picture can go now;
    // else the master, or a scaled picture that is the master, still reads it.
    if (master.constBits() != decoded->pixels)
        decoded.reset();
    QImage scaled = master.scaled(sizes->Width, sizes->Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    master = QImage(); // the large picture goes before the surface is made
    const bool dithered = shape.Dithered;
    Surface out = Rgb565WithEdge(scaled.width(), scaled.height(), [&](int y, std::uint16_t* to) {
        const auto* line = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        if (shape.Keyed)
            for (int x = 0; x < scaled.width(); ++x)
                to[x] = KeyedMasterPixel(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]), dithered, x, y);
        else
            for (int x = 0; x < scaled.width(); ++x)
                to[x] = PlainMasterPixel(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), dithered, x, y);
    });
    out.BaseWidth = shape.BaseWidth;
    out.BaseHeight = shape.BaseHeight;
    return out;
}

} // namespace corvane
