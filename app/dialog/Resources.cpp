#include "app/dialog/Resources.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitCorvaneDialogResources()
{
    Q_INIT_RESOURCE(corvane_dialog);
}

namespace corvane {

void InitDialogResources()
{
    InitCorvaneDialogResources();
}

QPixmap TitlePicture()
{
    return QPixmap(QStringLiteral(":/dialog/title.png"));
}

QPixmap DeckPicture()
{
    return QPixmap(QStringLiteral(":/dialog/deck.png"));
}

QIcon WindowIcon()
{
    return QIcon(QStringLiteral(":/dialog/icon.png"));
}

} // namespace corvane
