#include "tools/assets/CardFaces.h"

#include "tools/assets/CardGeometry.h"
#include "tools/assets/FamilySymbols.h"
#include "tools/assets/KeyColour.h"

#include <QLinearGradient>

namespace corvane::assets {

namespace {

// The corner index must stay readable in the 33-pixel strip a hand leaves.
constexpr double IndexCentreX = 16.5;
constexpr double IndexBaseline = 23.0;
constexpr double IndexCapHeight = 16.0;
constexpr double IndexMaxWidth = 25.0;
constexpr QRectF IndexSymbolBox{8.5, 27.0, 16.0, 16.0};
constexpr double CentreSymbolSize = 62.0;
constexpr double CentreCapHeight = 19.0;
constexpr double CentreMaxWidth = 30.0;
constexpr QRgb Paper = qRgb(252, 250, 244);
constexpr QRgb PaperShade = qRgb(241, 237, 226);
constexpr QRgb Edge = qRgb(105, 105, 115);

QColor mix(QRgb a, QRgb b, double t)
{
    return QColor::fromRgbF(static_cast<float>(qRed(a) / 255.0 * (1 - t) + qRed(b) / 255.0 * t),
                            static_cast<float>(qGreen(a) / 255.0 * (1 - t) + qGreen(b) / 255.0 * t),
                            static_cast<float>(qBlue(a) / 255.0 * (1 - t) + qBlue(b) / 255.0 * t));
}

void paintPaper(QPainter& p, const FamilyLook& look)
{
    QLinearGradient shade(0, 0, 0, CardHeight);
    shade.setColorAt(0, QColor(Paper));
    shade.setColorAt(1, QColor(PaperShade));
    p.fillPath(cardOutline(), shade);
    // A thin frame in the family's colour: the 5-pixel strip of a tight fan
    // still shows which family a card belongs to.
    p.setPen(QPen(mix(Paper, look.ink, 0.55), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4.0, 4.0, CardWidth - 8.0, CardHeight - 8.0), 4.5, 4.5);
}

void paintIndex(QPainter& p, const FamilyLook& look, int rank, const FontSet& fonts)
{
    const QPainterPath numeral = fittedText(fonts[FontFace::SansBold], QString::number(rank), IndexCapHeight,
                                            IndexCentreX, IndexBaseline, IndexMaxWidth);
    p.fillPath(numeral, QColor(look.ink));
    p.fillPath(familySymbol(look.family, IndexSymbolBox), QColor(look.ink));
}

// Where the body of each symbol is widest, as a fraction of its height: the
// big numeral sits there.
double bodyCentre(Family family)
{
    switch (family) {
    case Family::C: return 0.47;
    case Family::H: return 0.40;
    case Family::D: return 0.50;
    case Family::S: return 0.58;
    }
    return 0.5;
}

void paintCentre(QPainter& p, const FamilyLook& look, int rank, const FontSet& fonts)
{
    const QRectF box(CardWidth / 2.0 - CentreSymbolSize / 2, CardHeight / 2.0 - CentreSymbolSize / 2,
                     CentreSymbolSize, CentreSymbolSize);
    const QPainterPath symbol = familySymbol(look.family, box);
    p.fillPath(symbol.translated(1.2, 1.8), QColor(0, 0, 0, 38));
    QLinearGradient body(box.topLeft(), box.bottomRight());
    body.setColorAt(0, QColor(look.light));
    body.setColorAt(0.45, QColor(look.ink));
    body.setColorAt(1, mix(look.ink, qRgb(0, 0, 0), 0.25));
    p.fillPath(symbol, body);
    const double y = box.top() + box.height() * bodyCentre(look.family) + CentreCapHeight / 2;
    const QPainterPath numeral = fittedText(fonts[FontFace::SansBold], QString::number(rank), CentreCapHeight,
                                            box.center().x(), y, CentreMaxWidth);
    p.strokePath(numeral, QPen(mix(look.ink, qRgb(0, 0, 0), 0.4), 1.6));
    p.fillPath(numeral, QColor(Paper));
}

} // namespace

void paintCardFace(QPainter& painter, Family family, int rank, const FontSet& fonts)
{
    const FamilyLook& look = lookOf(family);
    painter.save();
    paintPaper(painter, look);
    paintIndex(painter, look, rank, fonts);
    painter.translate(CardWidth, CardHeight);
    painter.rotate(180);
    paintIndex(painter, look, rank, fonts);
    painter.restore();
    paintCentre(painter, look, rank, fonts);
    painter.strokePath(cardOutline(), QPen(QColor(Edge), 1.0));
}

QImage renderCardFace(Family family, int rank, const FontSet& fonts, int scale)
{
    QImage canvas(CardWidth * scale, CardHeight * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        paintCardFace(painter, family, rank, fonts);
    }
    return keyOutUncovered(canvas, 0.5);
}

QString cardFileName(Family family, int rank)
{
    return QStringLiteral("%1%2.BMP").arg(rank).arg(QLatin1Char(lookOf(family).letter));
}

} // namespace corvane::assets
