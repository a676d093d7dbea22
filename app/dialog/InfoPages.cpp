// The pages that only inform: keys, rules, credits and licence.

#include "app/dialog/DialogTexts.h"
#include "app/dialog/Pages.h"
#include "app/dialog/Widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Low enough for the dialog to fit a screen of 540 points; the texts scroll.
constexpr QSize TextBoxSize{540, 200};

// A column that scrolls should it ever be higher than the other pages: the
// page takes the height they give it.
QVBoxLayout* ScrollingColumn(QFrame& frame)
{
    // The frame holds only the scroll area; the lines go into the layout of an inner widget, and
    // that layout is what the caller gets.
    auto* outer = new QVBoxLayout(&frame);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&frame);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the column follow the width of the area, which matters as there is no horizontal bar to
    // reach anything cut off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Ignored drops the area's own height from the reckoning, so a long list of keys does not make
    // the dialog taller; the vertical bar takes up the difference.
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes on past the page, as it did
    auto* column = new QWidget(scroll);
    scroll->setWidget(column);
    outer->addWidget(scroll);
    auto* lines = new QVBoxLayout(column);
    lines->setSpacing(3); // one short line a key: close, as in a list
    return lines;
}

} // namespace

void FillKeysPage(QFrame& frame)
{
    // The labels below are made as children of the frame, but adding them to this layout moves
    // them under the scrolled widget it belongs to, so they scroll with it.
    QVBoxLayout* layout = ScrollingColumn(frame);
    layout->addWidget(NewLabel(&frame, "Label1_1",
                               QStringLiteral("To play a card: Left-click on the card when it is your turn.")));
    layout->addWidget(NewLabel(&frame, "Label5_1",
                               QStringLiteral("Press the key R to re-order your cards in hand after the deal.")));
    layout->addWidget(NewLabel(&frame, "Label5_0",
                               QStringLiteral("Pressing the key P at any time pauses the game. Press again to resume.")));
    layout->addWidget(NewLabel(&frame, "Label6", QStringLiteral("Use the ESCAPE key to exit the game.")));
    layout->addWidget(NewLabel(&frame, "LabelQuit", QStringLiteral("Ctrl+Q exits the game too.")));
    layout->addWidget(NewLabel(&frame, "LabelHelp",
                               QStringLiteral("F1 shows the keys and a short summary of the rules over the table; "
                                              "the game waits until the next key or click.")));
    layout->addWidget(NewLabel(&frame, "LabelSound",
                               QStringLiteral("M turns the sounds off and on; SOUND OFF shows while they are off.")));
    layout->addWidget(NewLabel(&frame, "LabelNewMatch",
                               QStringLiteral("Ctrl+N, and Ctrl+N again within four seconds, starts a new match; "
                                              "the match left counts as unfinished.")));
    layout->addWidget(NewLabel(&frame, "LabelFullScreen",
                               QStringLiteral("F11 or Alt+Enter switches between full screen and a window.")));
    layout->addWidget(NewLabel(&frame, "LabelKeys1",
                               QStringLiteral("Without the mouse: the Left and Right arrow keys move a highlight over "
                                              "your cards when it is your turn, and Enter or Space plays the "
                                              "highlighted card.")));
    layout->addWidget(NewLabel(&frame, "LabelModifiers",
                               QStringLiteral("No key held with Alt, Ctrl or the system key plays a card.")));
    layout->addWidget(NewLabel(&frame, "LabelKeys2",
                               QStringLiteral("On the score sheet, Enter or Space starts the next hand, as a click "
                                              "does.")));
    // Takes the height left over, which would otherwise be shared out between the lines and pull
    // them apart.
    layout->addStretch(1);
}

void FillRulesPage(QFrame& frame)
{
    auto* layout = new QVBoxLayout(&frame);
    auto* text = NewReadOnlyText(&frame, "Text2", RulesText());
    // A minimum, not a fixed size: the box still grows with the page.
    text->setMinimumSize(TextBoxSize);
    layout->addWidget(text);
}

void FillCreditsPage(QFrame& frame)
{
    auto* grid = new QGridLayout(&frame);
    // The thanks fill row 0 across both columns, so the credits start at row 1.
    grid->addWidget(NewLabel(&frame, "LabelCredits", QStringLiteral("Corvane is built with these libraries and fonts. "
                                                              "Thank you to their authors.")),
                    0, 0, 1, 2);
    int row = 1;
    // One row a credit, work on the left and licence on the right; a new entry in Credits() needs
    // no change here.
    for (const Credit& credit : Credits()) {
        grid->addWidget(new QLabel(QString::fromUtf8(credit.Work), &frame), row, 0);
        grid->addWidget(new QLabel(QString::fromUtf8(credit.Licence), &frame), row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // After the loop row is the first one unused, 10 with nine credits. Stretching that empty row
    // keeps the list together at the top.
    grid->setRowStretch(row, 1);
}

void FillLicencePage(QFrame& frame)
{
    auto* layout = new QVBoxLayout(&frame);
    // LicenceText() is empty when the embedded file cannot be opened; the page then shows an empty
    // box and the dialog goes on.
    auto* text = NewReadOnlyText(&frame, "Text1", LicenceText());
    text->setMinimumSize(TextBoxSize);
    layout->addWidget(text);
}

} // namespace corvane
