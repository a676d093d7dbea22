#include "app/dialog/Pages.h"
#include "app/dialog/Widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QRadioButton>

namespace corvane {
namespace {

// One choice per row, with its explanation beside it.
void AddRow(QGridLayout& grid, QWidget* choice, QLabel* explanation)
{
    const int row = grid.rowCount();
    grid.addWidget(choice, row, 0);
    grid.addWidget(explanation, row, 1);
}

} // namespace

OptionsPage FillOptionsPage(QFrame& frame)
{
    auto* grid = new QGridLayout(&frame);
    OptionsPage page;

    page.Option5_0 = Named(new QRadioButton(QStringLiteral("&4 players"), &frame), "Option5_0");
    page.Option5_0->setChecked(true);
    AddRow(*grid, page.Option5_0, NewLabel(&frame, "Label12_0", QStringLiteral("Game for 4 players.")));

    page.Check3 = Named(new QCheckBox(QStringLiteral("&Partnerships"), &frame), "Check3");
    AddRow(*grid, page.Check3, NewLabel(&frame, "Label12_3", QStringLiteral("Check to play in partnerships.")));

    page.Option5_3 = Named(new QRadioButton(QStringLiteral("&3 players"), &frame), "Option5_3");
    AddRow(*grid, page.Option5_3, NewLabel(&frame, "Label12_4", QStringLiteral("Game for 3 players.")));

    page.Check5 = Named(new QCheckBox(QStringLiteral("&Slow animation"), &frame), "Check5");
    AddRow(*grid, page.Check5,
           NewLabel(&frame, "Label12_6", QStringLiteral("Click for slower and finer card animation.")));

    page.Check2 = Named(new QCheckBox(QStringLiteral("&Windowed"), &frame), "Check2");
    AddRow(*grid, page.Check2,
           NewLabel(&frame, "Label12_7",
                    QStringLiteral("Check to play in an 800 by 600 window instead of the whole screen.")));

    // The computer players' level ("Opponents: book / expert") is a row of
    // its own here, kept with the other choices (KeptSettings) and a part of
    // the statistics' way of playing; the page has room for it.

    grid->setColumnStretch(1, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

} // namespace corvane
