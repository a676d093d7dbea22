// What the dialog shows: captions, pages, pictures and texts.

#include "DialogFixture.h"

#include "app/dialog/DialogTexts.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <array>
#include <string>
#include <vector>

namespace corvane {
namespace {

// No page has this index, so the page check expects a control marked with it to lie in none of the
// frames.
constexpr int OutsidePages = -1;

// Control is the object name the dialog gives the widget. An empty Text means that only the page
// is checked, as for the pictures.
struct Caption {
    const char* Control;
    const char* Text;
    int Page;
};

constexpr int Options = frmStartup::OptionsTab;
constexpr int Statistics = frmStartup::StatisticsTab;

// The count has to match the rows: one row too many does not compile, while one too few leaves an
// entry whose null Text the test would read through.
constexpr std::array<Caption, 31> Captions = {{
    {"Label2", "Requires SDL 2.0.18 or higher", OutsidePages},
    {"Command2", "Exit", OutsidePages},
    {"Command1", "I have read the licence terms and I agree, let's play!", OutsidePages},
    {"Label9_1", "60-card Corvane deck.", 0},
    {"Option4", "800x600", 0},
    {"Label1_1", "To play a card: Left-click on the card when it is your turn.", 1},
    {"Label5_1", "Press the key R to re-order your cards in hand after the deal.", 1},
    {"Label5_0", "Pressing the key P at any time pauses the game. Press again to resume.", 1},
    {"Label6", "Use the ESCAPE key to exit the game.", 1},
    {"LabelQuit", "Ctrl+Q exits the game too.", 1},
    {"LabelHelp",
     "F1 shows the keys and a short summary of the rules over the table; the game waits until the next key or click.",
     1},
    {"LabelSound", "M turns the sounds off and on; SOUND OFF shows while they are off.", 1},
    {"LabelNewMatch",
     "Ctrl+N, and Ctrl+N again within four seconds, starts a new match; the match left counts as unfinished.", 1},
    {"LabelFullScreen", "F11 or Alt+Enter switches between full screen and a window.", 1},
    {"LabelKeys1",
     "Without the mouse: the Left and Right arrow keys move a highlight over your cards when it is your turn, and "
     "Enter or Space plays the highlighted card.",
     1},
    {"LabelModifiers", "No key held with Alt, Ctrl or the system key plays a card.", 1},
    {"LabelKeys2", "On the score sheet, Enter or Space starts the next hand, as a click does.", 1},
    {"Option5_0", "4 players", Options},
    {"Option5_3", "3 players", Options},
    {"Check3", "Partnerships", Options},
    {"Check5", "Slow animation", Options},
    {"Check2", "Windowed", Options},
    {"Label12_0", "Game for 4 players.", Options},
    {"Label12_3", "Check to play in partnerships.", Options},
    {"Label12_4", "Game for 3 players.", Options},
    {"Label12_6", "Click for slower and finer card animation.", Options},
    {"Label12_7", "Check to play in an 800 by 600 window instead of the whole screen.", Options},
    {"ResetStatistics", "Reset the statistics\u2026", Statistics},
    {"StatisticsNote", "A match left before its tenth hand counts as unfinished.", Statistics},
    {"Image2_0", "", 0},
    {"Image1", "", OutsidePages},
}};

// What a caption shows: its Alt+letter marker '&' is not drawn.
QString Shown(QString text)
{
    // A doubled "&&" stands for one drawn ampersand, so it is set aside as \x01 before the single
    // markers go and is put back at the end: "A && &B" becomes "A \x01 &B", then "A \x01 B", then
    // "A & B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// A label's text is compared just as it was set; only button texts lose their markers.
QString TextOf(QWidget& widget)
{
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return Shown(button->text());
    // No row has this text, so a control of another kind fails the comparison with a message that
    // explains itself.
    return QStringLiteral("<no caption>");
}

QString FrameName(int page)
{
    return QStringLiteral("Frame1_%1").arg(page);
}

// Lists the visible frames in page order. isVisible is true only when the parents are visible too,
// so the dialog must have been shown, which SetUp does. Each page must have its frame, since the
// result of findChild is used directly.
std::vector<std::string> VisibleFrames(frmStartup& dialog)
{
    std::vector<std::string> visible;
    for (int page = 0; page < frmStartup::PageCount; ++page) {
        if (dialog.findChild<QFrame*>(FrameName(page))->isVisible())
            visible.push_back(FrameName(page).toStdString());
    }
    return visible;
}

// Text mode turns Windows line ends into plain ones. A failed open is recorded as a failure here,
// and the function still returns.
QString ReadLicenceFile()
{
    QFile file(QStringLiteral(CORVANE_LICENSE_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    return QString::fromUtf8(file.readAll());
}

TEST_F(DialogTest, EveryControlCarriesItsCaptionOnItsPage)
{
    EXPECT_EQ(dialog.windowTitle(), "Corvane (Freeware)");
    EXPECT_TRUE(dialog.isModal());
    // QIcon may hand out a smaller pixmap than it was asked for, so the equal size shows that the
    // icon really offers 256 by 256.
    EXPECT_EQ(dialog.windowIcon().pixmap(QSize(256, 256)).size(), QSize(256, 256)) << "the generated icon";

    auto& tabs = Find<QTabBar>("SSTab1");
    const std::array<const char*, frmStartup::PageCount> titles = {"Deck",    "Keys",       "Rules",  "Credits",
                                                                   "Licence", "Statistics", "Options"};
    // A wrong count ends the test here, before the titles are compared page by page.
    ASSERT_EQ(tabs.count(), frmStartup::PageCount);
    for (int page = 0; page < frmStartup::PageCount; ++page)
        EXPECT_EQ(Shown(tabs.tabText(page)), titles[page]) << "page " << page;

    for (const Caption& caption : Captions) {
        SCOPED_TRACE(caption.Control);
        QWidget& control = Find(caption.Control);
        if (caption.Text[0] != '\0') {
            EXPECT_EQ(TextOf(control), caption.Text);
        }
        // Asking every frame, not just the expected one, also catches a control that sits on the
        // wrong page. isAncestorOf looks through all levels, so a control inside a group box still
        // counts as being on its page.
        for (int page = 0; page < frmStartup::PageCount; ++page) {
            const bool onThisPage = Find(FrameName(page).toLatin1().constData()).isAncestorOf(&control);
            EXPECT_EQ(onThisPage, page == caption.Page) << "page " << page;
        }
    }
    // Find throws when a control is missing, so its absence has to be asked of findChild directly.
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("Check1")), nullptr) << "no video-memory choice";
}

TEST_F(DialogTest, VersionLabelShowsTheProjectVersion)
{
    // The two literals are joined at compile time, so the version macro has to be a string literal
    // itself.
    EXPECT_EQ(Find<QLabel>("Label3").text(), QStringLiteral("Version " CORVANE_TEST_VERSION));
}

TEST_F(DialogTest, ExactlyOnePageFrameIsVisibleWhateverPageIsChosen)
{
    EXPECT_EQ(dialog.CurrentTab(), 0);
    EXPECT_EQ(VisibleFrames(dialog), std::vector<std::string>{"Frame1_0"});

    // The list visits all seven pages in mixed order, and the second 2 clicks the page already
    // open, which must stay open.
    for (int page : {3, 5, 0, 6, 4, 1, 2, 2}) {
        ClickPage(page);
        EXPECT_EQ(dialog.CurrentTab(), page);
        EXPECT_EQ(VisibleFrames(dialog), std::vector<std::string>{FrameName(page).toStdString()});
    }

    // The arrow keys switch pages as well.
    QTest::keyClick(&Find<QTabBar>("SSTab1"), Qt::Key_Right);
    // The loop ended on page 2 and the key moves one tab to the right, hence page 3.
    EXPECT_EQ(dialog.CurrentTab(), 3);
    EXPECT_EQ(VisibleFrames(dialog), std::vector<std::string>{"Frame1_3"});
}

TEST_F(DialogTest, PicturesAreShownAndTheDeckChoiceKeepsItsPicture)
{
    EXPECT_FALSE(Find<QLabel>("Image1").pixmap().isNull());
    auto& deckPicture = Find<QLabel>("Image2_0");
    EXPECT_FALSE(deckPicture.pixmap().isNull());
    EXPECT_TRUE(Checked("Option4"));
    EXPECT_TRUE(deckPicture.isVisible());

    // Clicking the choice already made must neither clear it nor hide its picture. Both are on
    // page 0, which is open from the start, so no page has to be chosen first.
    Click("Option4");
    EXPECT_TRUE(Checked("Option4"));
    EXPECT_TRUE(deckPicture.isVisible());
}

TEST_F(DialogTest, TextPagesAreReadOnlyAndHoldTheRulesCreditsAndLicence)
{
    // The texts can be read while their pages are hidden, so this test never switches pages.
    auto& rules = Find<QPlainTextEdit>("Text2");
    auto& licence = Find<QPlainTextEdit>("Text1");
    EXPECT_TRUE(rules.isReadOnly());
    EXPECT_TRUE(licence.isReadOnly());

    EXPECT_TRUE(rules.toPlainText().contains(
        "hearts beat clubs, diamonds beat hearts, spades beat diamonds, and clubs beat spades"));

    // Every word of the LICENSE file, in order; only the line breaks differ.
    const QString file = ReadLicenceFile();
    EXPECT_TRUE(file.contains("Copyright (c) 2026 The Corvane developers"));
    // simplified() trims the ends and turns each run of white space into one space, so "a\n\n  b"
    // equals "a b" while a missing or moved word still shows.
    EXPECT_EQ(licence.toPlainText().simplified(), file.simplified());

    QStringList creditLabels;
    for (const QLabel* label : Find("Frame1_3").findChildren<QLabel*>())
        creditLabels << label->text();
    // Here contains() looks for a whole label equal to the text, so a label that only includes it
    // among other words does not count.
    for (const Credit& credit : Credits()) {
        EXPECT_TRUE(creditLabels.contains(credit.Work)) << credit.Work;
        EXPECT_TRUE(creditLabels.contains(credit.Licence)) << credit.Licence;
    }
}

} // namespace
} // namespace corvane
