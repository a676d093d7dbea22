#pragma once
#include "tools/assets/Families.h"
#include "tools/assets/FontFiles.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace corvane::assets {

// Paints a face in card pixels (102 x 153); scale the painter for other sizes.
void paintCardFace(QPainter& painter, Family family, int rank, const FontSet& fonts);

// The face as the game loads it: 102 x 153 times scale, key colour outside the
// corners.
QImage renderCardFace(Family family, int rank, const FontSet& fonts, int scale = 1);

// "2C.BMP" ... "16S.BMP".
QString cardFileName(Family family, int rank);

} // namespace corvane::assets
