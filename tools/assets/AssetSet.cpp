/*
 * Builds the whole asset set in memory, once at normal size and again at SmallMasterScale and
 * MasterScale. The three sets come from the same helpers, which differ only in the scale passed in
 * and append to the list they are given. The normal-size cloth comes first, because the fonts of
 * every set take their background colours from it. The key check runs last, over the finished
 * pictures.
 */
#include "tools/assets/AssetSet.h"

#include "tools/assets/CardBack.h"
#include "tools/assets/CardFaces.h"
#include "tools/assets/Cloth.h"
#include "tools/assets/DialogPictures.h"
#include "tools/assets/Families.h"
#include "tools/assets/Fonts.h"
#include "tools/assets/ImageEncoding.h"
#include "tools/assets/KeyColour.h"
#include "tools/assets/Pointer.h"
#include "tools/assets/ScorePage.h"
#include "tools/assets/TableLayout.h"

#include <stdexcept>

namespace corvane::assets {

namespace {

QString royal() { return QStringLiteral("Royal"); }
QString bitmaps() { return QStringLiteral("Bitmaps"); }
QString fntFonts() { return QStringLiteral("fntFonts"); }

// Adds one face per family and rank, both rank bounds included, and then the single back. The file
// names carry no scale, so the list a picture is in is what tells its size.
void addCards(std::vector<Picture>& out, const FontSet& fonts, int scale)
{
    for (Family family : FileBlocks)
        for (int rank = LowestRank; rank <= HighestRank; ++rank)
            out.push_back({royal(), cardFileName(family, rank), renderCardFace(family, rank, fonts, scale)});
    out.push_back({royal(), QStringLiteral("S_cardback.bmp"), renderCardBack(fonts, scale)});
}

void addTablePictures(std::vector<Picture>& out, const FontSet& fonts, int scale)
{
    out.push_back({bitmaps(), QStringLiteral("Scorepage_800x600.bmp"), renderScorePage(fonts, scale)});
    out.push_back({bitmaps(), QStringLiteral("line_horz.bmp"), renderLineHorz(scale)});
    out.push_back({bitmaps(), QStringLiteral("line_vert.bmp"), renderLineVert(scale)});
    out.push_back({bitmaps(), QStringLiteral("mouse.bmp"), renderPointer(scale)});
}

// Glyphs are blended on the colours of the 1x cloth at every scale, so both
// sets agree.
void addFonts(std::vector<Picture>& out, const FontSet& fonts, const QImage& cloth, int scale)
{
    out.push_back(
        {fntFonts(), QStringLiteral("fntHandParker.bmp"), renderHandFont(fonts, QColor(PaperColour), scale)});
    // The text areas are passed unscaled, so the cloth must be the 1x one; a larger cloth would be
    // sampled in the wrong place.
    out.push_back({fntFonts(), QStringLiteral("fntDigit.bmp"),
                   renderDigitFont(fonts, averageColour(cloth, ClockTextArea), scale)});
    out.push_back({fntFonts(), QStringLiteral("fntDeluxe.bmp"),
                   renderDeluxeFont(fonts, averageColour(cloth, MarkTextArea), scale)});
}

// The game keys every picture on the RGB565 value of magenta: nothing else may
// reach that value, or holes would appear in cards, fonts and the cloth.
void checkKeyRule(const AssetSet& set)
{
    // RGB565 keeps five, six and five bits, so near colours collide too: with the low bits
    // dropped, (250, 3, 249) gives 0xF81F just as pure magenta does.
    for (const Picture& p : set.bitmaps)
        requireKeyRule(p.image, p.folder + QLatin1Char('/') + p.fileName);
    for (const Picture& p : set.masters)
        requireKeyRule(p.image, QStringLiteral("Master/") + p.fileName);
    for (const Picture& p : set.smallMasters)
        requireKeyRule(p.image, QStringLiteral("Master/") + p.fileName + QStringLiteral(" (2x)"));
    // The decoded cloth is checked, since JPEG loss can produce colours that the drawing did not
    // have.
    requireKeyRule(set.cloth, QStringLiteral("Bitmaps/Back_800x600.jpg"));
    requireKeyRule(set.titlePicture, QStringLiteral("title.png"));
    requireKeyRule(set.deckPicture, QStringLiteral("deck.png"));
    requireKeyRule(set.titlePicture2x, QStringLiteral("title@2x.png"));
    requireKeyRule(set.deckPicture2x, QStringLiteral("deck@2x.png"));
    requireKeyRule(set.icon, QStringLiteral("corvane.png"));
}

} // namespace

// Searches the normal-size pictures only, by exact, case-sensitive name, and throws when there is
// none. The reference points into this set, so it must not outlive the set or a change to its
// list.
const QImage& AssetSet::bitmap(const QString& fileName) const
{
    // Inside the member function this is the field, which hides the helper function of the same
    // name above.
    for (const Picture& p : bitmaps)
        if (p.fileName == fileName)
            return p.image;
    throw std::logic_error("no picture named " + fileName.toStdString());
}

AssetSet buildAssets(const FontSet& fonts)
{
    AssetSet set;
    set.clothJpeg = encodeJpeg(renderCloth(fonts));
    // Decoding the encoded bytes again, instead of keeping the drawing, gives the font backgrounds
    // the colours that the JPEG really holds.
    set.cloth = decodeImage(set.clothJpeg, "jpg").convertToFormat(QImage::Format_RGB32);
    addCards(set.bitmaps, fonts, 1);
    addTablePictures(set.bitmaps, fonts, 1);
    addFonts(set.bitmaps, fonts, set.cloth, 1);
    set.clothMasterJpeg = encodeJpeg(renderCloth(fonts, MasterScale));
    addCards(set.masters, fonts, MasterScale);
    addTablePictures(set.masters, fonts, MasterScale);
    // This still takes the 1x cloth, although the glyphs are drawn at MasterScale.
    addFonts(set.masters, fonts, set.cloth, MasterScale);
    set.clothSmallMasterJpeg = encodeJpeg(renderCloth(fonts, SmallMasterScale));
    addCards(set.smallMasters, fonts, SmallMasterScale);
    addTablePictures(set.smallMasters, fonts, SmallMasterScale);
    addFonts(set.smallMasters, fonts, set.cloth, SmallMasterScale);
    set.sounds = synthesiseSounds();
    set.titlePicture = renderTitlePicture(fonts);
    set.deckPicture = renderDeckPicture(fonts);
    set.titlePicture2x = renderTitlePicture(fonts, DialogHighScale);
    set.deckPicture2x = renderDeckPicture(fonts, DialogHighScale);
    set.icon = renderIcon(fonts);
    // Must stay after the last picture is stored; when it throws, the caller gets no set and so
    // has nothing to write.
    checkKeyRule(set);
    return set;
}

} // namespace corvane::assets
