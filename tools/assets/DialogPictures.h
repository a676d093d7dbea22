#pragma once
#include "tools/assets/FontFiles.h"

#include <QImage>

namespace corvane::assets {

// The dialog's pictures are drawn for a scale of 1 and, scale times larger
// by the same drawing, for screens of more pixels per point.
inline constexpr int DialogHighScale = 2;

// The options dialog's title banner: the name in gold on the cloth, 480 x 100.
QImage renderTitlePicture(const FontSet& fonts, int scale = 1);

// The options dialog's deck page: a fan of cards over a row of the families,
// 400 x 220.
QImage renderDeckPicture(const FontSet& fonts, int scale = 1);

// The application icon, 256 x 256 with a transparent background.
QImage renderIcon(const FontSet& fonts);

} // namespace corvane::assets
