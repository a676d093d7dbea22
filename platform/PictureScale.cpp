#include "platform/PictureScale.h"

#include "platform/Dither565.h"

#include "platform/ScaledBlit.h"
#include "platform/SurfaceOps.h"

#include <QImage>
#include <QtGlobal>
#include <SDL.h>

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

std::uint16_t KeyedPixel(QRgb p, bool dithered, int x, int y) // p premultiplied
{
    const int a = qAlpha(p);
    if (a * 2 < 255)
        return KeyColour;
    if (a == 255)
        return dithered ? Dither565(qRed(p), qGreen(p), qBlue(p), x, y) : NotKey(ToRgb565(qRed(p), qGreen(p), qBlue(p)));
    const auto unpremultiply = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
    const int r = unpremultiply(qRed(p)), g = unpremultiply(qGreen(p)), b = unpremultiply(qBlue(p));
    return dithered ? Dither565(r, g, b, x, y) : NotKey(ToRgb565(r, g, b));
}

std::uint16_t PlainPixel(QRgb p, bool dithered, int x, int y)
{
    return dithered ? Dither565(qRed(p), qGreen(p), qBlue(p), x, y) : NotKey(ToRgb565(qRed(p), qGreen(p), qBlue(p)));
}

// Converted straight into a surface one column and row larger, the last ones
// copies of the edge: a piece at a fractional scale may cover one pixel more
// than round(size * k), depending on where it lands.
template <typename Convert>
Surface To565WithEdge(const QImage& scaled, bool dithered, Convert convert)
{
    const int width = scaled.width();
    const int height = scaled.height();
    Surface out = CreateSurface(width + 1, height + 1);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        std::uint16_t* to = out.Row(y);
        for (int x = 0; x < width; ++x)
            to[x] = convert(line[x], dithered, x, y);
        to[width] = to[width - 1];
    }
    std::copy(out.Row(height - 1), out.Row(height - 1) + width + 1, out.Row(height));
    return out;
}

// A master is drawn at two or four times its picture's size.
std::optional<PictureSize> MasterSizeFor(const PictureSize& size, const MasterShape& shape)
{
    for (const std::int64_t times : {2, 4}) {
        const PictureSize want{shape.BaseWidth * times, shape.BaseHeight * times};
        if (size == want)
            return want;
    }
    return std::nullopt;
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
    const int width = ScaledEdge(shape.BaseWidth, scale);
    const int height = ScaledEdge(shape.BaseHeight, scale);
    if (shape.BaseWidth <= 0 || shape.BaseHeight <= 0 || width <= 0 || height <= 0) {
        why = "no size to draw it at";
        return std::nullopt;
    }
    const std::optional<PictureSize> size = ReadPictureSize(compressed, shape.Type);
    if (!size) {
        why = "the picture's header cannot be read";
        return std::nullopt;
    }
    const std::optional<PictureSize> expected = MasterSizeFor(*size, shape);
    if (!expected) {
        why = "the picture is " + SizeText(*size) + ", not twice or four times the " +
              SizeText({shape.BaseWidth, shape.BaseHeight}) + " the game draws it at";
        return std::nullopt;
    }
    // Decoded by the game's own decoders, whose limits and silence on errors
    // Qt's readers do not have.
    SdlSurfacePtr decoded = DecodePicture(compressed, shape.Type, why, expected);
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
    QImage scaled = master.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    master = QImage(); // the large picture goes before the surface is made
    // Lambdas rather than function pointers, so the per-pixel step is inlined.
    Surface out = shape.Keyed ? To565WithEdge(scaled, shape.Dithered,
                                              [](QRgb p, bool d, int x, int y) { return KeyedPixel(p, d, x, y); })
                              : To565WithEdge(scaled, shape.Dithered,
                                              [](QRgb p, bool d, int x, int y) { return PlainPixel(p, d, x, y); });
    out.BaseWidth = shape.BaseWidth;
    out.BaseHeight = shape.BaseHeight;
    return out;
}

} // namespace corvane
