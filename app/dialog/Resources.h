#pragma once
// Files embedded in the program under ":/dialog/": the title and deck
// pictures and the icon drawn by the asset generator, and the LICENSE file.

#include <QIcon>
#include <QPixmap>

namespace corvane {

// Makes the embedded files reachable; safe to repeat.
void InitDialogResources();

QPixmap TitlePicture();
QPixmap DeckPicture();
QIcon WindowIcon();

} // namespace corvane
