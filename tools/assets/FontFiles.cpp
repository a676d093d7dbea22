/*
 * Loads a fixed table of font files into a FontSet and turns strings into painter paths. loadFonts
 * puts each font in the slot of its face, and a bad file throws, so a returned set has a valid
 * font in every slot. textPath sets glyph outlines side by side; fittedText calls it, then scales
 * and places the result.
 */
#include "tools/assets/FontFiles.h"

#include <QFile>
#include <QFontDatabase>
#include <QTransform>

#include <algorithm>
#include <stdexcept>

namespace corvane::assets {

namespace {

struct FontFile {
    FontFace face;
    const char* path;
    const char* package;
};

// loadFonts indexes by face, not by row, so each face needs a row here: one left out would keep a
// default, invalid QRawFont and raise no error.
constexpr std::array<FontFile, FontFaceCount> FontFiles{{
    {FontFace::HandWriting, "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "fonts-comic-neue"},
    {FontFace::Segment7, "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf", "fonts-dseg"},
    {FontFace::Segment14, "/usr/share/fonts/truetype/dseg/DSEG14Classic-Bold.ttf", "fonts-dseg"},
    {FontFace::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-core"},
    {FontFace::SerifBoldItalic, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", "fonts-dejavu-core"},
    {FontFace::Chancery, "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf", "fonts-urw-base35"},
}};

// Outlines are taken at a large size and scaled, so the pixel size here only
// sets the units of the paths.
constexpr double DesignPixelSize = 100.0;

QRawFont loadOne(const FontFile& file)
{
    const QString path = QString::fromLatin1(file.path);
    if (!QFile::exists(path) || QFontDatabase::addApplicationFont(path) < 0)
        throw std::runtime_error(QStringLiteral("font file %1 is missing or unreadable (Debian package %2)")
                                     .arg(path, QString::fromLatin1(file.package))
                                     .toStdString());
    // Without hinting the outlines are not bent to the pixel grid at this size, so they scale
    // evenly.
    QRawFont font(path, DesignPixelSize, QFont::PreferNoHinting);
    if (!font.isValid())
        throw std::runtime_error(QStringLiteral("font file %1 cannot be read").arg(path).toStdString());
    return font;
}

} // namespace

FontSet loadFonts()
{
    FontSet set;
    for (const FontFile& file : FontFiles)
        set.fonts[static_cast<std::size_t>(file.face)] = loadOne(file);
    return set;
}

QPainterPath textPath(const QRawFont& font, const QString& text)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPainterPath path;
    QPointF pen(0.0, 0.0);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    return path;
}

QPainterPath fittedText(const QRawFont& font, const QString& text, double capHeight, double centreX,
                        double baseline, double maxWidth)
{
    const QPainterPath raw = textPath(font, text);
    const double scale = capHeight / font.capHeight();
    const QRectF box = raw.boundingRect();
    // Only the width gives way. With scale 0.5, a raw box 500 wide and maxWidth 200, sx drops to
    // 0.4 while the height keeps 0.5.
    const double sx = std::min(scale, maxWidth / box.width());
    QTransform t;
    // Qt applies the last call first: the ink's middle goes to x = 0, then the path is scaled,
    // then moved. Centring before scaling keeps the middle on centreX for any sx.
    t.translate(centreX, baseline);
    t.scale(sx, scale);
    t.translate(-box.center().x(), 0.0);
    return t.map(raw);
}

} // namespace corvane::assets
