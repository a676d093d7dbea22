/*
 * Copies pictures pixel by pixel without blending, leaving the target as it was wherever the
 * source holds the key colour. drawGlyphText sends single cells of a glyph sheet through the same
 * copy that blitKeyed uses for a whole picture, while unkeyed returns a copy with the key
 * replaced.
 */
#include "tools/assets/GameBlit.h"

#include "tools/assets/GlyphSheet.h"
#include "tools/assets/KeyColour.h"

#include <QRect>

namespace corvane::assets {

namespace {

void blitKeyedPart(QImage& target, const QImage& source, const QRect& part, QPoint at)
{
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const QPoint to = at + QPoint(x, y);
            if (!target.rect().contains(to))
                continue;
            // Alpha is set to opaque first, so the comparison with KeyRgb depends on colour alone.
            const QRgb p = source.pixel(part.x() + x, part.y() + y) | 0xFF000000u;
            if (p != KeyRgb)
                target.setPixel(to, p);
        }
}

} // namespace

void blitKeyed(QImage& target, const QImage& source, QPoint at)
{
    blitKeyedPart(target, source, source.rect(), at);
}

void drawGlyphText(QImage& target, const QImage& fontSheet, QPoint at, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For 'A', code 65, k is 33: column 13 of row 1, so the cell starts at (247, 27).
        const int k = text[i].unicode() - FirstGlyphCode;
        if (k < 0 || k >= GlyphCount)
            continue;
        const QRect cell((k % GlyphColumns) * GlyphCellWidth, (k / GlyphColumns) * GlyphCellHeight, GlyphCellWidth,
                         GlyphCellHeight);
        // The position comes from i, so a skipped character still leaves a gap of 17 pixels.
        blitKeyedPart(target, fontSheet, cell, at + QPoint(static_cast<int>(i) * GlyphAdvance, 0));
    }
}

QImage unkeyed(const QImage& picture, QColor background)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == KeyRgb)
                line[x] = background.rgb();
    }
    return out;
}

} // namespace corvane::assets
