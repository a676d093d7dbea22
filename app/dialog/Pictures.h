#pragma once
// The title and deck pictures embedded in the program.

#include <QPixmap>

namespace corvane {

QPixmap TitlePicture();
QPixmap DeckPicture();

// Makes the embedded files reachable under ":/dialog/"; safe to repeat.
void InitDialogResources();

} // namespace corvane
