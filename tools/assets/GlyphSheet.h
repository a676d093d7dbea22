#pragma once
// A bitmap font picture: one glyph per cell of 19 x 27 pixels, 20 cells per
// row, cell k holding the Latin-1 character 32 + k. Text advances by 17
// pixels, so glyph ink is kept narrow enough not to reach the next glyph.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <functional>
#include <vector>

namespace corvane::assets {

inline constexpr int GlyphCellWidth = 19;
inline constexpr int GlyphCellHeight = 27;
inline constexpr int GlyphColumns = 20;
inline constexpr int GlyphAdvance = 17;
inline constexpr int FirstGlyphCode = 32;
inline constexpr int LastGlyphCode = 255;
inline constexpr int GlyphCount = LastGlyphCode - FirstGlyphCode + 1;
inline constexpr int GlyphRows = (GlyphCount + GlyphColumns - 1) / GlyphColumns;

// Characters that get a visible glyph: printable ASCII and Latin-1 except the
// no-break space and the soft hyphen; control codes and spaces stay empty.
constexpr bool hasVisibleGlyph(int code)
{
    return (code > 32 && code < 127) || (code > 160 && code <= 255 && code != 173);
}

struct GlyphSource {
    const QRawFont* font = nullptr;
    double scale = 1.0; // font units to pixels
};

struct GlyphDesign {
    // Fonts to take the character from, in order of preference; the first
    // that has an outline for it wins.
    std::function<std::vector<GlyphSource>(int code)> sourcesFor;
    double baseline = 21.0;      // y of the baseline inside the cell
    double centreX = 8.5;        // glyphs are centred on the advance
    bool centreInk = true;       // centre the ink, or the font's own advance box
    double widen = 1.0;          // horizontal stretch, for a face narrow for the advance
    double maxInkWidth = 15.0;   // wider glyphs are squeezed
    std::function<void(QPainter&, const QPainterPath&)> paint;
    QColor background;           // what the text is shown on
    double threshold = 0.3;      // coverage below this becomes the key
};

// At scale, every cell is scale times larger and drawn from the same outline.
QImage renderGlyphSheet(const GlyphDesign& design, int scale = 1);

// Scale that gives the reference character `reference` the height `pixels`.
double scaleForHeight(const QRawFont& font, QChar reference, double pixels);

} // namespace corvane::assets
