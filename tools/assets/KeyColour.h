#pragma once
// The transparent colour of every keyed picture and the rules around it.
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

namespace corvane::assets {

inline constexpr QRgb KeyRgb = qRgb(255, 0, 255);
// Red mask + blue mask of the 16-bit 5-6-5 display format.
inline constexpr std::uint16_t Key565 = 0xF81F;

constexpr std::uint16_t toRgb565(int r, int g, int b)
{
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Opaque copy of a picture drawn on a transparent canvas: pixels covered less
// than `threshold` become the key, the others keep their own colour. Used for
// outlines (card corners) where no blend with an unknown background is wanted.
QImage keyOutUncovered(const QImage& drawn, double threshold);

// Opaque copy for glyphs: covered pixels are composited over `background`
// (the colour they will be shown on), the rest become the key, so no pixel
// ever mixes with the key colour and no pink fringe appears after keying.
QImage keyOverBackground(const QImage& drawn, QColor background, double threshold);

// Throws when a pixel other than the exact key converts to the key in RGB565.
void requireKeyRule(const QImage& picture, const QString& name);

} // namespace corvane::assets
