#include "tools/assets/GlyphSheet.h"

#include "tools/assets/KeyColour.h"

#include <QTransform>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace corvane::assets {

namespace {

constexpr double CellMargin = 0.5;

struct Outline {
    QPainterPath path;
    double advance = 0; // font units
};

Outline outlineOf(const QRawFont& font, int code)
{
    if (!font.supportsCharacter(static_cast<uint>(code)))
        return {};
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(code)));
    if (glyphs.isEmpty() || glyphs.front() == 0)
        return {};
    return {font.pathForGlyph(glyphs.front()), font.advancesForGlyphIndexes(glyphs).front().x()};
}

// Horizontal middle of the glyph: of its ink, or of its advance box when the
// font spaces its glyphs deliberately (a segment "1" sits to the right). A
// glyph without a proper advance falls back to its ink.
double middleOf(const Outline& outline, const GlyphDesign& design)
{
    const QRectF ink = outline.path.boundingRect();
    const bool advanceFits = outline.advance >= ink.right() && ink.left() >= 0;
    return design.centreInk || !advanceFits ? ink.center().x() : outline.advance / 2;
}

// Places the outline on the baseline, centred on the advance, inside the cell.
QPainterPath placed(const Outline& outline, const GlyphDesign& design, double scale)
{
    const QRectF box = outline.path.boundingRect();
    const double sx = std::min(scale * design.widen, design.maxInkWidth / std::max(box.width(), 1e-9));
    double sy = scale;
    const double top = design.baseline + box.top() * sy;
    const double bottom = design.baseline + box.bottom() * sy;
    if (top < CellMargin)
        sy *= (design.baseline - CellMargin) / (design.baseline - top);
    if (bottom > GlyphCellHeight - CellMargin)
        sy = std::min(sy, scale * (GlyphCellHeight - CellMargin - design.baseline) / (bottom - design.baseline));
    QTransform t;
    t.translate(design.centreX, design.baseline);
    t.scale(sx, sy);
    t.translate(-middleOf(outline, design), 0.0);
    return t.map(outline.path);
}

// Text advances 17 pixels, so whatever a glyph puts into the last two columns
// of its cell would be drawn over by the next character.
void requireOwnColumns(const QImage& cell, int code)
{
    for (int y = 0; y < cell.height(); ++y)
        for (int x = GlyphAdvance; x < cell.width(); ++x)
            if ((cell.pixel(x, y) | 0xFF000000u) != KeyRgb)
                throw std::runtime_error("glyph " + std::to_string(code) + " reaches into the next character");
}

QImage renderCell(const GlyphDesign& design, int code, int scale)
{
    QImage canvas(GlyphCellWidth * scale, GlyphCellHeight * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    for (const GlyphSource& source : design.sourcesFor(code)) {
        const Outline outline = outlineOf(*source.font, code);
        if (outline.path.isEmpty())
            continue;
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        design.paint(painter, placed(outline, design, source.scale));
        break;
    }
    QImage cell = keyOverBackground(canvas, design.background, design.threshold);
    // The design is checked at the scale the game's text advance is set in.
    if (scale == 1)
        requireOwnColumns(cell, code);
    return cell;
}

} // namespace

QImage renderGlyphSheet(const GlyphDesign& design, int scale)
{
    QImage sheet(GlyphColumns * GlyphCellWidth * scale, GlyphRows * GlyphCellHeight * scale, QImage::Format_RGB32);
    sheet.fill(KeyRgb);
    QPainter painter(&sheet);
    for (int k = 0; k < GlyphCount; ++k) {
        const int code = FirstGlyphCode + k;
        if (!hasVisibleGlyph(code))
            continue;
        painter.drawImage((k % GlyphColumns) * GlyphCellWidth * scale, (k / GlyphColumns) * GlyphCellHeight * scale,
                          renderCell(design, code, scale));
    }
    return sheet;
}

double scaleForHeight(const QRawFont& font, QChar reference, double pixels)
{
    const double height = outlineOf(font, reference.unicode()).path.boundingRect().height();
    return height > 0 ? pixels / height : 1.0;
}

} // namespace corvane::assets
