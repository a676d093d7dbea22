#pragma once
#include "tools/assets/FontFiles.h"

#include <QColor>
#include <QImage>

namespace corvane::assets {

// Paper and ink of the score sheet; the handwriting font is blended on Paper.
inline constexpr QRgb PaperColour = qRgb(249, 245, 230);
inline constexpr QRgb InkColour = qRgb(24, 40, 100);

// The sheet of paper drawn at (156, 4), ruled for the score rows.
QImage renderScorePage(const FontSet& fonts, int scale = 1);

// Hand-drawn rules: under the header and above the totals, and between the
// two partnership columns.
QImage renderLineHorz(int scale = 1);
QImage renderLineVert(int scale = 1);

} // namespace corvane::assets
