#include "app/dialog/Pages.h"
#include "app/dialog/Resources.h"
#include "app/dialog/Widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QRadioButton>

namespace corvane {

DeckPage FillDeckPage(QFrame& frame)
{
    auto* grid = new QGridLayout(&frame);

    // The only deck there is; offered as a choice all the same.
    auto* option4 = Named(new QRadioButton(QStringLiteral("&800x600"), &frame), "Option4");
    option4->setChecked(true);
    auto* image = Named(new QLabel(&frame), "Image2_0");
    image->setPixmap(DeckPicture());
    auto* label = NewLabel(&frame, "Label9_1", QStringLiteral("60-card Corvane deck."));

    // The choice beside the picture, which is as high as a page may be.
    grid->addWidget(image, 0, 0, 3, 1);
    grid->addWidget(option4, 0, 1);
    grid->addWidget(label, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    return {option4, image};
}

} // namespace corvane
