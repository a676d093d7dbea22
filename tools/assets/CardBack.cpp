/*
 * Draws the back of a card in layers: border, lattice field, medallion and outline. All
 * coordinates are in units of the 1x card, and renderCardBack scales the painter, so line widths
 * grow with the picture. The canvas starts transparent, and keyOutUncovered handles what the card
 * leaves uncovered once painting is done.
 */
#include "tools/assets/CardBack.h"

#include "tools/assets/CardGeometry.h"
#include "tools/assets/FamilySymbols.h"
#include "tools/assets/KeyColour.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>

namespace corvane::assets {

namespace {

constexpr QRgb Border = qRgb(250, 248, 242);
constexpr QRgb Navy = qRgb(24, 42, 96);
constexpr QRgb NavyDeep = qRgb(14, 26, 64);
constexpr QRgb Lattice = qRgb(48, 76, 140);
constexpr QRgb Gold = qRgb(214, 178, 92);
constexpr QRgb Edge = qRgb(105, 105, 115);
constexpr QRectF Field{5.0, 5.0, CardWidth - 10.0, CardHeight - 10.0};
constexpr double LatticeStep = 9.0;

QPainterPath fieldPath()
{
    QPainterPath p;
    p.addRoundedRect(Field, 4.5, 4.5);
    return p;
}

void paintLattice(QPainter& p)
{
    p.save();
    // The diagonals run the full card height, so without the clip they would cross the light
    // border.
    p.setClipPath(fieldPath());
    QRadialGradient glow(Field.center(), Field.height() * 0.7);
    glow.setColorAt(0, QColor(Navy));
    glow.setColorAt(1, QColor(NavyDeep));
    p.fillRect(Field, glow);
    p.setPen(QPen(QColor(Lattice), 1.0));
    // Starts a card height to the left because each line moves that far sideways on its way down;
    // starting at 0 would leave a corner without lines in each direction.
    for (double d = -CardHeight; d < CardWidth + CardHeight; d += LatticeStep) {
        p.drawLine(QPointF(d, 0), QPointF(d + CardHeight, CardHeight));
        p.drawLine(QPointF(d, CardHeight), QPointF(d + CardHeight, 0));
    }
    // Drops the clip again, so that it does not limit the layers painted later.
    p.restore();
    p.setPen(QPen(QColor(Gold), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(Field.adjusted(3, 3, -3, -3), 3, 3);
}

void paintMedallion(QPainter& p, const FontSet& fonts)
{
    const QPointF c = Field.center();
    const QRectF oval(c.x() - 25, c.y() - 34, 50, 68);
    p.setPen(QPen(QColor(Gold), 1.6));
    p.setBrush(QColor(NavyDeep));
    p.drawEllipse(oval);
    p.setPen(QPen(QColor(Gold), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(oval.adjusted(3, 3, -3, -3));
    // The four families in a ring around the monogram.
    constexpr std::array<QPointF, 4> spots{{{0, -23}, {15, 0}, {0, 23}, {-15, 0}}};
    constexpr std::array<Family, 4> order{Family::S, Family::H, Family::C, Family::D};
    // The arrays pair up by index: S on top, H right, C below and D left. Each symbol is 10 units
    // square around its spot, so the top one spans 28 to 18 above the centre, inside the inner
    // ellipse's half height of 31.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QPointF at = c + spots[i];
        p.fillPath(familySymbol(order[i], QRectF(at.x() - 5, at.y() - 5, 10, 10)), QColor(Gold));
    }
    p.fillPath(fittedText(fonts[FontFace::Chancery], QStringLiteral("C"), 17, c.x(), c.y() + 8.5, 22),
               QColor(Gold));
}

} // namespace

void paintCardBack(QPainter& painter, const FontSet& fonts)
{
    painter.fillPath(cardOutline(), QColor(Border));
    paintLattice(painter);
    paintMedallion(painter, fonts);
    // Stroked last, so the lattice and medallion cannot cover the edge line.
    painter.strokePath(cardOutline(), QPen(QColor(Edge), 1.0));
}

QImage renderCardBack(const FontSet& fonts, int scale)
{
    QImage canvas(CardWidth * scale, CardHeight * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is read below.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        paintCardBack(painter, fonts);
    }
    return keyOutUncovered(canvas, 0.5);
}

} // namespace corvane::assets
