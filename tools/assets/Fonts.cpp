#include "tools/assets/Fonts.h"

#include "tools/assets/GlyphSheet.h"
#include "tools/assets/ScorePage.h"

#include <QLinearGradient>

namespace corvane::assets {

namespace {

constexpr double TextCapHeight = 16.0;
// Handwriting is narrow: at its own width a digit or a small letter would
// take 7 to 11 of the 17 pixels each character gets, and "15" would read as
// "1 5". Stretched, the letters of a word and the digits of a number join up.
constexpr double HandWiden = 1.45;
constexpr double InkWeight = 0.5; // pen width added around the outline
constexpr double DigitHeight = 19.0;
constexpr QRgb DigitLight = qRgb(196, 255, 214);
constexpr QRgb GoldTop = qRgb(255, 236, 150);
constexpr QRgb GoldBottom = qRgb(196, 140, 36);
constexpr QRgb GoldRim = qRgb(52, 34, 8);

bool isClockCharacter(int code) { return (code >= '0' && code <= '9') || code == ':' || code == '.' || code == '-'; }

} // namespace

QImage renderHandFont(const FontSet& fonts, QColor paper, int scale)
{
    const QRawFont& hand = fonts[FontFace::HandWriting];
    const QRawFont& sans = fonts[FontFace::SansBold];
    const GlyphSource handSource{&hand, scaleForHeight(hand, u'H', TextCapHeight)};
    const GlyphSource sansSource{&sans, scaleForHeight(sans, u'H', TextCapHeight)};
    GlyphDesign design;
    design.sourcesFor = [=](int) { return std::vector<GlyphSource>{handSource, sansSource}; };
    design.paint = [](QPainter& p, const QPainterPath& glyph) {
        p.strokePath(glyph, QPen(QColor(InkColour), InkWeight));
        p.fillPath(glyph, QColor(InkColour));
    };
    design.background = paper;
    design.widen = HandWiden;
    return renderGlyphSheet(design, scale);
}

QImage renderDigitFont(const FontSet& fonts, QColor cloth, int scale)
{
    const QRawFont& seg7 = fonts[FontFace::Segment7];
    const QRawFont& seg14 = fonts[FontFace::Segment14];
    const QRawFont& sans = fonts[FontFace::SansBold];
    const GlyphSource seg7Source{&seg7, scaleForHeight(seg7, u'8', DigitHeight)};
    const GlyphSource seg14Source{&seg14, scaleForHeight(seg14, u'8', DigitHeight)};
    const GlyphSource sansSource{&sans, scaleForHeight(sans, u'H', DigitHeight)};
    GlyphDesign design;
    design.sourcesFor = [=](int code) {
        return isClockCharacter(code) ? std::vector<GlyphSource>{seg7Source, seg14Source, sansSource}
                                      : std::vector<GlyphSource>{seg14Source, sansSource};
    };
    design.baseline = 23.0;
    design.centreInk = false;
    design.paint = [](QPainter& p, const QPainterPath& glyph) {
        // A faint glow around lit segments, like a display behind glass.
        p.strokePath(glyph, QPen(QColor(qRed(DigitLight), qGreen(DigitLight), qBlue(DigitLight), 70), 2.4));
        p.fillPath(glyph, QColor(DigitLight));
    };
    design.background = cloth;
    design.threshold = 0.2;
    return renderGlyphSheet(design, scale);
}

QImage renderDeluxeFont(const FontSet& fonts, QColor cloth, int scale)
{
    const QRawFont& serif = fonts[FontFace::SerifBoldItalic];
    const GlyphSource serifSource{&serif, scaleForHeight(serif, u'H', 15.0)};
    GlyphDesign design;
    design.sourcesFor = [=](int) { return std::vector<GlyphSource>{serifSource}; };
    design.paint = [](QPainter& p, const QPainterPath& glyph) {
        p.strokePath(glyph, QPen(QColor(GoldRim), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QLinearGradient gold(0, 6, 0, 22);
        gold.setColorAt(0, QColor(GoldTop));
        gold.setColorAt(1, QColor(GoldBottom));
        p.fillPath(glyph, gold);
    };
    design.background = cloth;
    design.maxInkWidth = 14.0; // and one more pixel of rim on either side
    return renderGlyphSheet(design, scale);
}

} // namespace corvane::assets
