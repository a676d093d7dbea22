#pragma once
#include "tools/assets/FontFiles.h"

#include <QImage>

namespace corvane::assets {

// The options dialog's title banner: the name in gold on the cloth.
QImage renderTitlePicture(const FontSet& fonts);

// The options dialog's deck page: a fan of cards over a row of the families.
QImage renderDeckPicture(const FontSet& fonts);

// The application icon, 256 x 256 with a transparent background.
QImage renderIcon(const FontSet& fonts);

} // namespace corvane::assets
