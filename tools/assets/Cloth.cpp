#include "tools/assets/Cloth.h"

#include "tools/assets/FamilySymbols.h"
#include "tools/assets/Families.h"
#include "tools/assets/Felt.h"
#include "tools/assets/TableLayout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane::assets {

namespace {

constexpr QRgb Cream = qRgb(236, 228, 200);
constexpr double RingRadius = 47.0;
constexpr double TokenRadius = 20.0;
constexpr double SymbolSize = 22.0;

int channel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

QPointF onRing(QPointF centre, double degrees, double radius)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(std::cos(a) * radius, std::sin(a) * radius);
}

// A clockwise arc from one token to the next with its head at the beaten family.
void paintArrow(QPainter& p, QPointF centre, double fromDegrees, double toDegrees)
{
    QPainterPath arc;
    const QRectF ring(centre.x() - RingRadius, centre.y() - RingRadius, 2 * RingRadius, 2 * RingRadius);
    arc.arcMoveTo(ring, -fromDegrees);
    arc.arcTo(ring, -fromDegrees, -(toDegrees - fromDegrees));
    const QColor ink(qRed(Cream), qGreen(Cream), qBlue(Cream), 120);
    p.strokePath(arc, QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF tip = onRing(centre, toDegrees, RingRadius);
    const double tangent = (toDegrees + 90.0) * std::numbers::pi / 180.0;
    const QPointF along(std::cos(tangent), std::sin(tangent));
    const QPointF across(-along.y(), along.x());
    QPainterPath head;
    head.moveTo(tip + along * 3.0);
    head.lineTo(tip - along * 6.0 + across * 5.0);
    head.lineTo(tip - along * 6.0 - across * 5.0);
    head.closeSubpath();
    p.fillPath(head, ink);
}

void paintToken(QPainter& p, QPointF at, Family family)
{
    p.setPen(QPen(QColor(qRed(Cream), qGreen(Cream), qBlue(Cream), 110), 1.4));
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(at, TokenRadius, TokenRadius);
    const QRectF box(at.x() - SymbolSize / 2, at.y() - SymbolSize / 2, SymbolSize, SymbolSize);
    const QPainterPath symbol = familySymbol(family, box);
    p.fillPath(symbol.translated(0.8, 1.0), QColor(0, 0, 0, 70));
    p.fillPath(symbol, QColor(qRed(Cream), qGreen(Cream), qBlue(Cream), 215));
}

// H beats C, D beats H, S beats D, C beats S: each family on the ring points
// clockwise at the family it beats.
void paintTrumpCycle(QPainter& p, const FontSet& fonts)
{
    const QPointF centre(TrumpCycleArea.center().x() + 0.5, TrumpCycleArea.center().y() - 12.0);
    constexpr double Step = 90.0;
    constexpr double Gap = 30.0;
    for (std::size_t i = 0; i < TrumpCycle.size(); ++i) {
        const double at = -90.0 + Step * static_cast<double>(i);
        paintArrow(p, centre, at + Gap, at + Step - Gap);
    }
    for (std::size_t i = 0; i < TrumpCycle.size(); ++i)
        paintToken(p, onRing(centre, -90.0 + Step * static_cast<double>(i), RingRadius), TrumpCycle[i]);
    const QColor caption(qRed(Cream), qGreen(Cream), qBlue(Cream), 150);
    p.fillPath(fittedText(fonts[FontFace::Chancery], QStringLiteral("Trumps"), 11, centre.x(),
                          centre.y() + RingRadius + TokenRadius + 26, 120),
               caption);
}

} // namespace

QImage renderCloth(const FontSet& fonts, int scale)
{
    QImage cloth(ScreenWidth * scale, ScreenHeight * scale, QImage::Format_RGB32);
    paintFelt(cloth, 0xC0FFEE00, scale);
    QPainter painter(&cloth);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paintTrumpCycle(painter, fonts);
    return cloth;
}

QColor averageColour(const QImage& picture, const QRect& area)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRect clipped = area.intersected(rgb.rect());
    double r = 0, g = 0, b = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    const double n = std::max(1.0, static_cast<double>(clipped.width()) * clipped.height());
    return QColor(channel(r / n), channel(g / n), channel(b / n));
}

} // namespace corvane::assets
