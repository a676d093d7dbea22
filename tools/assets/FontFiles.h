#pragma once
// The free fonts whose glyphs we draw, loaded by path from the Debian packages
// that the setup script installs.
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <array>

namespace corvane::assets {

enum class FontFace {
    HandWriting,     // score sheet ink
    Segment7,        // clock digits
    Segment14,       // clock letters
    SansBold,        // card indices, fallbacks
    SerifBoldItalic, // decorative mark text
    Chancery,        // titles
};
inline constexpr int FontFaceCount = 6;

struct FontSet {
    std::array<QRawFont, FontFaceCount> fonts;

    const QRawFont& operator[](FontFace face) const { return fonts[static_cast<std::size_t>(face)]; }
};

// Loads every font file; throws with the file and package name when one is missing.
FontSet loadFonts();

// Outline of `text` laid out on the baseline y = 0 starting at x = 0, in the
// font's pixel size; no shaping beyond the font's own advances.
QPainterPath textPath(const QRawFont& font, const QString& text);

// Outline of `text` scaled to the given cap height and centred on `centreX`,
// its baseline at `baseline`; squeezed horizontally if wider than `maxWidth`.
QPainterPath fittedText(const QRawFont& font, const QString& text, double capHeight, double centreX,
                        double baseline, double maxWidth);

} // namespace corvane::assets
