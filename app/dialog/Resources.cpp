#include "app/dialog/Resources.h"

#include <QGuiApplication>

#include <algorithm>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitCorvaneDialogResources()
{
    Q_INIT_RESOURCE(corvane_dialog);
}

namespace corvane {
namespace {

// At a scale of 1 the picture as drawn; at 2 the one drawn twice as large;
// at any other scale that one shrunk to a pixel for each screen pixel.
QPixmap DialogPicture(const QString& name)
{
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    if (ratio <= 1.0)
        return QPixmap(QStringLiteral(":/dialog/%1.png").arg(name));
    QPixmap large(QStringLiteral(":/dialog/%1@2x.png").arg(name));
    if (ratio != 2.0 && !large.isNull()) {
        const QSize points = large.size() / 2;
        large = large.scaled((QSizeF(points) * std::min(ratio, 2.0)).toSize(), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
        large.setDevicePixelRatio(std::min(ratio, 2.0));
        return large;
    }
    large.setDevicePixelRatio(2.0);
    return large;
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
