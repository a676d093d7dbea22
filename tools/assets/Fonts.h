#pragma once
#include "tools/assets/FontFiles.h"

#include <QColor>
#include <QImage>

namespace corvane::assets {

// Handwriting in dark ink, blended on the score paper.
QImage renderHandFont(const FontSet& fonts, QColor paper, int scale = 1);

// Light segment digits for the clock, blended on the cloth under the clock.
QImage renderDigitFont(const FontSet& fonts, QColor cloth, int scale = 1);

// Gold serif capitals with a dark rim for the mark text on the cloth.
QImage renderDeluxeFont(const FontSet& fonts, QColor cloth, int scale = 1);

} // namespace corvane::assets
