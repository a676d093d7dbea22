#include "tools/assets/FamilySymbols.h"

#include <QTransform>

#include <algorithm>

namespace corvane::assets {

namespace {

// All symbols are designed in a 100 x 100 box.
constexpr double Design = 100.0;

QPainterPath heart()
{
    QPainterPath p;
    p.moveTo(50, 95);
    p.cubicTo(34, 78, 3, 60, 3, 31);
    p.cubicTo(3, 13, 16, 3, 29, 3);
    p.cubicTo(40, 3, 47, 10, 50, 20);
    p.cubicTo(53, 10, 60, 3, 71, 3);
    p.cubicTo(84, 3, 97, 13, 97, 31);
    p.cubicTo(97, 60, 66, 78, 50, 95);
    p.closeSubpath();
    return p;
}

QPainterPath diamond()
{
    QPainterPath p;
    p.moveTo(50, 1);
    p.quadTo(64, 30, 88, 50);
    p.quadTo(64, 70, 50, 99);
    p.quadTo(36, 70, 12, 50);
    p.quadTo(36, 30, 50, 1);
    p.closeSubpath();
    return p;
}

QPainterPath stem(double top)
{
    QPainterPath p;
    p.moveTo(46, top);
    p.cubicTo(46, 80, 40, 91, 28, 97);
    p.lineTo(72, 97);
    p.cubicTo(60, 91, 54, 80, 54, top);
    p.closeSubpath();
    return p;
}

QPainterPath spade()
{
    QPainterPath p;
    p.moveTo(50, 2);
    p.cubicTo(62, 22, 97, 38, 97, 61);
    p.cubicTo(97, 76, 86, 84, 74, 84);
    p.cubicTo(64, 84, 56, 78, 52, 70);
    p.lineTo(48, 70);
    p.cubicTo(44, 78, 36, 84, 26, 84);
    p.cubicTo(14, 84, 3, 76, 3, 61);
    p.cubicTo(3, 38, 38, 22, 50, 2);
    p.closeSubpath();
    return p.united(stem(66));
}

QPainterPath club()
{
    QPainterPath p;
    p.addEllipse(QPointF(50, 25), 21.5, 21.5);
    p.addEllipse(QPointF(26, 60), 21.5, 21.5);
    p.addEllipse(QPointF(74, 60), 21.5, 21.5);
    p.addEllipse(QPointF(50, 52), 12, 12);
    p.setFillRule(Qt::WindingFill);
    return p.simplified().united(stem(55));
}

QPainterPath designed(Family family)
{
    switch (family) {
    case Family::C: return club();
    case Family::H: return heart();
    case Family::D: return diamond();
    case Family::S: return spade();
    }
    return heart();
}

} // namespace

QPainterPath familySymbol(Family family, const QRectF& box)
{
    const double scale = std::min(box.width(), box.height()) / Design;
    QTransform t;
    t.translate(box.center().x() - scale * Design / 2, box.center().y() - scale * Design / 2);
    t.scale(scale, scale);
    return t.map(designed(family));
}

} // namespace corvane::assets
