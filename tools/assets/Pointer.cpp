#include "tools/assets/Pointer.h"

#include "tools/assets/KeyColour.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace corvane::assets {

namespace {

// The classic arrow, tip first, in sprite pixels.
constexpr std::array<QPointF, 8> ArrowOutline{{
    {16.2, 16.2}, {16.2, 30.0}, {19.6, 26.9}, {22.3, 31.2},
    {25.0, 30.0}, {22.4, 25.6}, {27.2, 25.4}, {16.2, 16.2},
}};

} // namespace

QImage renderPointer()
{
    QImage canvas(PointerSize, PointerSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainterPath arrow;
    arrow.moveTo(ArrowOutline.front());
    for (std::size_t i = 1; i < ArrowOutline.size(); ++i)
        arrow.lineTo(ArrowOutline[i]);
    arrow.closeSubpath();
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(arrow.translated(1.0, 1.2), QColor(0, 0, 0, 90));
    p.fillPath(arrow, QColor(253, 251, 240));
    p.strokePath(arrow, QPen(QColor(20, 20, 24), 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.end();
    return keyOutUncovered(canvas, 0.5);
}

} // namespace corvane::assets
