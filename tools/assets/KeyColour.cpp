/*
 * Turns antialiased drawings into opaque pictures in which one exact colour stands for
 * transparent, and checks that no other pixel would become that colour on a 16-bit display. The
 * two keying functions share the coverage test; one keeps a pixel's own colour, the other blends
 * it with a known background.
 */
#include "tools/assets/KeyColour.h"

#include <stdexcept>

namespace corvane::assets {

namespace {

QImage premultiplied(const QImage& drawn)
{
    return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage keyOutUncovered(const QImage& drawn, double threshold)
{
    const QImage src = premultiplied(drawn);
    QImage out(src.size(), QImage::Format_RGB32);
    // Coverage as an alpha value, rounded: 0.5 gives 128, so alpha 127 becomes the key and 128
    // stays.
    const int limit = static_cast<int>(threshold * 255.0 + 0.5);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Dividing alpha back out gives an edge pixel its full colour; left premultiplied, it
            // would come out darker.
            dst[x] = a < limit ? KeyRgb : qUnpremultiply(in[x]) | 0xFF000000u;
        }
    }
    return out;
}

QImage keyOverBackground(const QImage& drawn, QColor background, double threshold)
{
    const QImage src = premultiplied(drawn);
    QImage out(src.size(), QImage::Format_RGB32);
    const int limit = static_cast<int>(threshold * 255.0 + 0.5);
    const int br = background.red(), bg = background.green(), bb = background.blue();
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a < limit) {
                dst[x] = KeyRgb;
                continue;
            }
            const int rest = 255 - a;
            // The drawn colour is already multiplied by its alpha, so only the background is
            // weighted, with 127 added to round to nearest. A channel cannot pass 255: the ink
            // adds at most a and the background at most 255 - a.
            dst[x] = qRgb(qRed(in[x]) + (br * rest + 127) / 255, qGreen(in[x]) + (bg * rest + 127) / 255,
                          qBlue(in[x]) + (bb * rest + 127) / 255);
        }
    }
    return out;
}

void requireKeyRule(const QImage& picture, const QString& name)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x] | 0xFF000000u;
            // The 5-6-5 conversion drops low bits, so near misses collide: (250, 2, 252) also
            // gives 0xF81F.
            if (p != KeyRgb && toRgb565(qRed(p), qGreen(p), qBlue(p)) == Key565)
                throw std::runtime_error(QStringLiteral("%1: pixel (%2, %3) = #%4 turns into the key colour")
                                             .arg(name).arg(x).arg(y)
                                             .arg(p & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                                             .toStdString());
        }
    }
}

} // namespace corvane::assets
