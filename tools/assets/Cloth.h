#pragma once
#include "tools/assets/FontFiles.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace corvane::assets {

// The green table cloth, 800 x 600, with the trump cycle in a place where no
// card ever rests.
QImage renderCloth(const FontSet& fonts, int scale = 1);

// Mean colour of `area`: what glyphs drawn there are blended against.
QColor averageColour(const QImage& picture, const QRect& area);

} // namespace corvane::assets
