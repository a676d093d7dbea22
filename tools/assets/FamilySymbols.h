#pragma once
#include "tools/assets/Families.h"

#include <QPainterPath>
#include <QRectF>

namespace corvane::assets {

// The outline of a family symbol, filling `box` (centred, aspect kept).
QPainterPath familySymbol(Family family, const QRectF& box);

} // namespace corvane::assets
