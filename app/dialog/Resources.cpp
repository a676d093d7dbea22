#include "app/dialog/Resources.h"

#include <QGuiApplication>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitCorvaneDialogResources()
{
    Q_INIT_RESOURCE(corvane_dialog);
}

namespace corvane {
namespace {

// Above a scale of 1 the picture drawn at twice the size, shown at the same
// size in points: sharp at 2, and shrunk a little (never blown up) between.
QPixmap DialogPicture(const QString& name)
{
    if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
        QPixmap large(QStringLiteral(":/dialog/%1@2x.png").arg(name));
        large.setDevicePixelRatio(2.0);
        return large;
    }
    return QPixmap(QStringLiteral(":/dialog/%1.png").arg(name));
}

} // namespace

void InitDialogResources()
{
    InitCorvaneDialogResources();
}

QPixmap TitlePicture()
{
    return DialogPicture(QStringLiteral("title"));
}

QPixmap DeckPicture()
{
    return DialogPicture(QStringLiteral("deck"));
}

QIcon WindowIcon()
{
    return QIcon(QStringLiteral(":/dialog/icon.png"));
}

} // namespace corvane
