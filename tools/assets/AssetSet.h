#pragma once
// Everything the generator makes, held in memory until it is written.
#include "tools/assets/FontFiles.h"
#include "tools/assets/Sounds.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace corvane::assets {

struct Picture {
    QString folder;   // "Royal", "Bitmaps" or "fntFonts"
    QString fileName; // exactly as the game asks for it
    QImage image;
};

// The high-resolution pictures are drawn this many times larger, enough for a
// 2160-pixel-high screen (k = 3.6) to be made by shrinking.
inline constexpr int MasterScale = 4;
// A second, smaller set serves every scale up to this one: the common screens
// then decode a quarter of the pixels.
inline constexpr int SmallMasterScale = 2;

struct AssetSet {
    std::vector<Picture> bitmaps; // written as 24-bit BMP
    std::vector<Picture> masters; // MasterScale times larger, written as PNG into "Master"
    QByteArray clothMasterJpeg;   // written as "Master/Cloth.jpg"
    std::vector<Picture> smallMasters; // SmallMasterScale times larger, "Master/NAME-2x.png"
    QByteArray clothSmallMasterJpeg;   // written as "Master/Cloth-2x.jpg"
    QByteArray clothJpeg;         // written as "Bitmaps/Back_800x600.jpg"
    QImage cloth;                 // that JPEG decoded, as the game shows it
    std::vector<NamedSound> sounds;
    QImage titlePicture;
    QImage deckPicture;
    QImage titlePicture2x; // DialogHighScale times larger
    QImage deckPicture2x;
    QImage icon;

    const QImage& bitmap(const QString& fileName) const;
};

// Draws and synthesises everything; throws if any picture breaks the key rule.
AssetSet buildAssets(const FontSet& fonts);

} // namespace corvane::assets
