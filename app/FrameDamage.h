#pragma once
// What differs between the picture on screen and the next one, told from
// their picture keys alone: the old and the new box of everything the
// drawing places that moved, turned, came or went (cards, the keyboard's
// frame, the pointer, the clock's text, the pause mark). The score sheet
// coming or going, or changing while shown, is the whole table.

#include "app/PictureKey.h"
#include "game/GameData.h"
#include "platform/ChangedRects.h"
#include "render/DrawTable.h"
#include "render/Graphics.h"

namespace corvane {

// Adds to out the table rectangles whose pixels may differ between the
// frame drawn from shown and the one drawn from next, both with gfx (the
// pictures give the sizes) and the clock's words.
void AddFrameChanges(const PictureKey& shown, const PictureKey& next, const GameData& g, const Graphics& gfx,
                     const TableClock& clock, ChangedRects& out);

} // namespace corvane
