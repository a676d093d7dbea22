#include "tools/assets/Pointer.h"

#include "tools/assets/KeyColour.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <array>

namespace corvane::assets {

namespace {

// The classic arrow, tip first, in sprite pixels.
constexpr std::array<QPointF, 8> ArrowOutline{{
    {16.7, 16.7}, {16.7, 30.0}, {20.0, 26.9}, {22.6, 31.0},
    {25.0, 29.9}, {22.6, 25.7}, {27.2, 25.6}, {16.7, 16.7},
}};

} // namespace

QImage renderPointer(int scale)
{
    QImage canvas(PointerSize * scale, PointerSize * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainterPath arrow;
    arrow.moveTo(ArrowOutline.front());
    for (std::size_t i = 1; i < ArrowOutline.size(); ++i)
        arrow.lineTo(ArrowOutline[i]);
    arrow.closeSubpath();
    // Shrunk about the tip so that the tail, its outline and its shadow end
    // inside the 32 x 32 picture instead of being cut by its bottom edge.
    const QPointF tip = ArrowOutline.front();
    arrow = QTransform().translate(tip.x(), tip.y()).scale(0.88, 0.88).translate(-tip.x(), -tip.y()).map(arrow);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.fillPath(arrow.translated(1.0, 1.2), QColor(0, 0, 0, 90));
    p.fillPath(arrow, QColor(253, 251, 240));
    p.strokePath(arrow, QPen(QColor(20, 20, 24), 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.end();
    return keyOutUncovered(canvas, 0.5);
}

} // namespace corvane::assets
