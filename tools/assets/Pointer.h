#pragma once
#include <QImage>

namespace corvane::assets {

inline constexpr int PointerSize = 32;
inline constexpr int PointerHotSpot = 16; // the game draws it at mouse - 16

// An arrow pointer whose tip covers pixel (16, 16) (times scale); key colour
// elsewhere.
QImage renderPointer(int scale = 1);

} // namespace corvane::assets
