/*
 * Draws the score page and two separate pen lines at a whole-number scale. renderScorePage makes
 * the paper first, grain then ruling, and uses it as a brush inside a rounded sheet whose
 * uncovered corners become the key colour. The lines are wavering strokes from fixed seeds,
 * blended over the paper colour. Shapes are given in unscaled units and enlarged by the painter's
 * scale, while the grain is written straight to image pixels.
 */
#include "tools/assets/ScorePage.h"

#include "tools/assets/KeyColour.h"
#include "tools/assets/Prng.h"
#include "tools/assets/TableLayout.h"
#include "tools/assets/ValueNoise.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace corvane::assets {

namespace {

constexpr int HorzRuleLength = 292;
constexpr int VertRuleLength = 404;
constexpr int RuleThickness = 5;
constexpr int MarginX = 40; // page pixels
constexpr QRgb Ruling = qRgb(168, 192, 222);
constexpr QRgb Margin = qRgb(222, 130, 130);
constexpr QRgb PaperEdge = qRgb(196, 184, 150);

int channel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

// The grain is a function of page coordinates, so every scale shows the same
// paper.
void paintPaperGrain(QImage& page, int scale)
{
    const ValueNoise cloud(ScorePageWidth, ScorePageHeight, 60, 0x5C0FE001);
    const ValueNoise fibre(ScorePageWidth, ScorePageHeight, 4, 0x5C0FE002);
    const double s = scale;
    for (int py = 0; py < page.height(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(py));
        // Maps the centre of an image pixel back to the page: at scale 1 this is py itself, at
        // scale 2 rows 0 and 1 land at -0.25 and 0.25.
        const double y = (py + 0.5) / s - 0.5;
        for (int px = 0; px < page.width(); ++px) {
            const double x = (px + 0.5) / s - 0.5;
            const double edge = std::min({x, y, ScorePageWidth - 1 - x, ScorePageHeight - 1 - y});
            // Ageing fades from 0.045 at the border to 0 at 14 units inside; 7 units in it is
            // 0.0225.
            const double age = edge < 14 ? (14 - edge) / 14.0 * 0.045 : 0.0;
            const double f = 1.0 + 0.012 * cloud.at(x, y) + 0.01 * fibre.at(x, y) - age;
            // Blue loses 1.6 times the ageing of red and green, so the border turns yellower as
            // well as darker.
            line[px] = qRgb(channel(qRed(PaperColour) * f), channel(qGreen(PaperColour) * f),
                           channel(qBlue(PaperColour) * (f - age * 0.6)));
        }
    }
}

// Faint ruling one pixel under each score row, a red margin, and the title.
void paintRuling(QPainter& p, const FontSet& fonts)
{
    p.setPen(QPen(QColor(Ruling), 1.0));
    for (int row = 1; row <= 9; ++row) {
        // Subtracting ScorePageY gives page coordinates; the half aims the one-unit pen at the
        // middle of a pixel row instead of the edge between two.
        const double y = SheetY + row * SheetRowStep + 23 - ScorePageY + 0.5;
        p.drawLine(QPointF(14, y), QPointF(ScorePageWidth - 14, y));
    }
    p.setPen(QPen(QColor(Margin), 1.0));
    p.drawLine(QPointF(MarginX + 0.5, 10), QPointF(MarginX + 0.5, ScorePageHeight - 10));
    p.drawLine(QPointF(MarginX + 3.5, 10), QPointF(MarginX + 3.5, ScorePageHeight - 10));
    p.fillPath(fittedText(fonts[FontFace::Chancery], QStringLiteral("Corvane"), 26, ScorePageWidth / 2.0 + 20, 48,
                          300),
               QColor(InkColour));
}

QImage drawnOnPaper(int width, int height, const QPainterPath& stroke, double pen, int scale)
{
    QImage canvas(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.strokePath(stroke, QPen(QColor(InkColour), pen, Qt::SolidLine, Qt::RoundCap));
    p.end();
    // Edge pixels blend with the plain paper colour, not with its grain, and those under 30
    // percent coverage become the key.
    return keyOverBackground(canvas, QColor(PaperColour), 0.3);
}

// A pen line with a slight, steady waver, as drawn with a ruler-less hand.
QPainterPath waveringLine(double length, double across, std::uint64_t seed)
{
    Prng prng(seed);
    QPainterPath path;
    // The inset leaves room at both ends for the round caps, which reach 0.95 beyond the line with
    // the 1.9 pen.
    const double start = 2.5;
    path.moveTo(start, across);
    const int pieces = 6;
    for (int i = 1; i <= pieces; ++i) {
        const double t = start + (length - 2 * start) * i / pieces;
        const double mid = t - (length - 2 * start) / (2.0 * pieces);
        // The end is drawn first, and in its own statement: the order of a
        // call's arguments is the compiler's choice.
        const double end = across + prng.range(-0.35, 0.35);
        // Curves stay within 0.6 of the middle; with half the 1.9 pen the ink reaches at most
        // 1.55, inside the 2.5 that a strip of thickness 5 offers on either side.
        const double control = across + prng.range(-0.6, 0.6);
        path.quadTo(mid, control, t, end);
    }
    return path;
}

} // namespace

QImage renderScorePage(const FontSet& fonts, int scale)
{
    QImage paper(ScorePageWidth * scale, ScorePageHeight * scale, QImage::Format_RGB32);
    paintPaperGrain(paper, scale);
    {
        // This block ends the painter before the paper is used as a brush.
        QPainter p(&paper);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paintRuling(p, fonts);
    }
    QImage canvas(ScorePageWidth * scale, ScorePageHeight * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QPainterPath sheet;
    // Inset by half a unit so that the one-unit edge line falls wholly inside the picture.
    sheet.addRoundedRect(QRectF(0.5, 0.5, ScorePageWidth - 1.0, ScorePageHeight - 1.0), 5, 5);
    // The paper is already in canvas pixels: undo the painter's scale for it.
    QBrush paperBrush(paper);
    // At scale 2 the brush shrinks the paper to half and the painter doubles it again, so one
    // paper pixel fills one canvas pixel.
    if (scale != 1)
        paperBrush.setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
    p.fillPath(sheet, paperBrush);
    p.strokePath(sheet, QPen(QColor(PaperEdge), 1.0));
    p.end();
    return keyOutUncovered(canvas, 0.5);
}

QImage renderLineHorz(int scale)
{
    const QPainterPath line = waveringLine(HorzRuleLength, RuleThickness / 2.0, 0x11E5);
    return drawnOnPaper(HorzRuleLength, RuleThickness, line, 1.9, scale);
}

QImage renderLineVert(int scale)
{
    const QPainterPath line = waveringLine(VertRuleLength, RuleThickness / 2.0, 0x11E6);
    // Exchanges x and y: (100, 2.4) becomes (2.4, 100), so the horizontal stroke runs downwards.
    QTransform swap(0, 1, 1, 0, 0, 0);
    return drawnOnPaper(RuleThickness, VertRuleLength, swap.map(line), 1.9, scale);
}

} // namespace corvane::assets
