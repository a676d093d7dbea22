#pragma once
// Files embedded in the program under ":/dialog/": the title and deck
// pictures (each also twice as large, NAME@2x.png) and the icon drawn by the
// asset generator, and the LICENSE file.

#include <QIcon>
#include <QPixmap>

namespace corvane {

// Makes the embedded files reachable; safe to repeat.
void InitDialogResources();

// For the screens' scale: on a screen of more than one pixel a point, made
// from the larger picture, with a pixel for each screen pixel up to 2.
QPixmap TitlePicture();
QPixmap DeckPicture();
QIcon WindowIcon();

} // namespace corvane
