#pragma once
#include "tools/assets/AssetSet.h"
#include "tools/assets/FontFiles.h"

#include <QImage>

namespace corvane::assets {

// One picture to judge the art by eye: all faces and the back, the pointer
// and rules, the cloth alone and with a game laid out on it as the game draws
// it, two score sheets written with the game's fonts, and the three fonts.
QImage renderContactSheet(const AssetSet& set, const FontSet& fonts);

} // namespace corvane::assets
