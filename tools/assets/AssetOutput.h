#pragma once
#include "tools/assets/AssetSet.h"

#include <QString>

namespace corvane::assets {

// The "res" tree: fntFonts/, Sounds/, Bitmaps/, Royal/ under `root`, and
// Master/ with the large pictures ("2C.BMP" as "2C.png", the cloth as
// "Cloth.jpg").
void writeResTree(const AssetSet& set, const QString& root);

// title.png and deck.png for the options dialog, and their twice as large
// title@2x.png and deck@2x.png, into `folder`.
void writeDialogPictures(const AssetSet& set, const QString& folder);

void writeIcon(const AssetSet& set, const QString& file);

} // namespace corvane::assets
