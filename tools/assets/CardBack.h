#pragma once
#include "tools/assets/FontFiles.h"

#include <QImage>
#include <QPainter>

namespace corvane::assets {

// Paints the back in card pixels (102 x 153); scale the painter for other sizes.
void paintCardBack(QPainter& painter, const FontSet& fonts);

// The back as the game loads it: 102 x 153, key colour outside the corners.
QImage renderCardBack(const FontSet& fonts, int scale = 1);

} // namespace corvane::assets
