/*
 * Serves the title and deck pictures from the embedded resources, or paints simple ones when a
 * file is not there. InitDialogResources has to run first where the resources sit in a static
 * library, or the lookups find nothing and the painted pictures appear.
 */
#include "app/dialog/Pictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitCorvaneDialogResources()
{
    Q_INIT_RESOURCE(corvane_dialog_text);
#ifdef CORVANE_DIALOG_PICTURES
    // Compiled only with the pictures built in, as naming a resource collection that is not linked
    // fails at link time.
    Q_INIT_RESOURCE(corvane_dialog_pictures);
#endif
}

namespace corvane {
namespace {

// Stand-ins for builds without the generated pictures.
QPixmap PaintedTitle()
{
    QPixmap pixmap(480, 96);
    pixmap.fill(QColor(0, 90, 40));
    QPainter painter(&pixmap);
    painter.setPen(QColor(250, 230, 160));
    QFont font = painter.font();
    font.setPixelSize(56);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Corvane"));
    return pixmap;
}

QPixmap PaintedDeck()
{
    QPixmap pixmap(160, 110);
    // A new pixmap has undefined contents, so it is cleared before the cards go on.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        // Each card lies 30 right of and 4 below the last: left edges at 10, 40, 70 and 100, tops
        // at 10, 14, 18 and 22. The fourth is drawn last, on top, and is the white one.
        const QRectF card(10 + 30 * i, 10 + 4 * i, 60, 86);
        painter.setPen(Qt::black);
        painter.setBrush(i == 3 ? QColor(Qt::white) : QColor(30, 60, 150));
        painter.drawRoundedRect(card, 6, 6);
    }
    return pixmap;
}

QPixmap Embedded(const char* path, QPixmap (*fallback)())
{
    // A path that cannot be loaded gives a null pixmap. The fallback is passed as a function so
    // that it paints only then.
    QPixmap pixmap(QString::fromLatin1(path));
    return pixmap.isNull() ? fallback() : pixmap;
}

} // namespace

void InitDialogResources()
{
    InitCorvaneDialogResources();
}

QPixmap TitlePicture()
{
    return Embedded(":/dialog/title.png", PaintedTitle);
}

QPixmap DeckPicture()
{
    return Embedded(":/dialog/deck.png", PaintedDeck);
}

} // namespace corvane
