// What the dialog does: the partnership rule, the ways it ends, and the
// options the start button hands back.

#include "DialogFixture.h"
#include "OptionsPrinter.h"

#include <QApplication>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Drives the dialog with simulated clicks and keys, then reads back its widgets, its result and
// its options. gtest builds a new fixture for each test, so a case lists only the clicks that
// change the defaults. Expected makes the value to compare with: callers vary four fields, while
// the resolution, its size, UseVidMem and the pak file name stay fixed. Two parameterised suites
// cover starting and leaving, and take their test names from the Name member of each case.
StartOptions Expected(std::int16_t players, bool partnerships, bool slow, bool fullScreen)
{
    return {players, partnerships, slow, "800x600", 800, 600, fullScreen, false, "res126.pak"};
}

TEST_F(DialogTest, StartsWithFourPlayersAndEverythingElseOff)
{
    EXPECT_TRUE(Checked("Option5_0"));
    EXPECT_FALSE(Checked("Option5_3"));
    EXPECT_FALSE(Checked("Check3"));
    EXPECT_TRUE(Enabled("Check3"));
    EXPECT_FALSE(Checked("Check5"));
    EXPECT_FALSE(Checked("Check2"));
    EXPECT_TRUE(dialog.EndOnClose());

    Click("Command1");
    EXPECT_TRUE(dialog.Started());
    // EndOnClose is true from the opening on and drops only with a start; EndingTest checks that
    // it stays true when the dialog is left.
    EXPECT_FALSE(dialog.EndOnClose());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Options(), Expected(4, false, false, true));
}

TEST_F(DialogTest, PartnershipsNeedFourPlayers)
{
    Click("Check3");
    ASSERT_TRUE(Checked("Check3"));

    Click("Option5_3");
    EXPECT_FALSE(Checked("Check3"));
    EXPECT_FALSE(Enabled("Check3"));
    Click("Check3");
    EXPECT_FALSE(Checked("Check3")) << "a disabled box cannot be checked";

    Click("Option5_0");
    EXPECT_TRUE(Enabled("Check3"));
    // Going back to four players enables the box but does not bring the earlier tick back, so it
    // has to be clicked again below.
    EXPECT_FALSE(Checked("Check3"));

    Click("Check3");
    Click("Command1");
    EXPECT_EQ(dialog.Options(), Expected(4, true, false, true));
}

struct Choices {
    const char* Name;
    std::vector<const char*> Clicks;
    StartOptions Result;
};

// gtest finds this overload by argument-dependent lookup and prints the case by name in place of
// the raw bytes of the struct.
void PrintTo(const Choices& choices, std::ostream* os)
{
    *os << choices.Name;
}

class StartButtonTest : public DialogTest, public ::testing::WithParamInterface<Choices> {};

TEST_P(StartButtonTest, StoresEveryChoice)
{
    for (const char* control : GetParam().Clicks)
        Click(control);
    Click("Command1");
    EXPECT_TRUE(dialog.Started());
    EXPECT_EQ(dialog.Options(), GetParam().Result);
}

// The order of clicks counts in the third case: Check3 is ticked while four players are chosen,
// then Option5_3 clears it, so partnerships are expected off. Check2 means windowed, so clicking
// it makes the last argument, full screen, false. The names must be unique and hold only letters,
// digits and underscores, or gtest refuses them.
INSTANTIATE_TEST_SUITE_P(
    Dialog, StartButtonTest,
    ::testing::Values(
        Choices{"FourPartnersSlowWindowed", {"Check3", "Check5", "Check2"}, Expected(4, true, true, false)},
        Choices{"ThreeSlow", {"Option5_3", "Check5"}, Expected(3, false, true, true)},
        Choices{"ThreeAfterPartnersWindowed", {"Check3", "Option5_3", "Check2"}, Expected(3, false, false, false)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DialogTest, EnterStartsFromInsideAPage)
{
    ClickPage(frmStartup::OptionsTab);
    Click("Option5_3");
    // The key goes to the option button, not to the start button, so this passes only if Return
    // takes effect from a focused control on the page.
    QTest::keyClick(&Find("Option5_3"), Qt::Key_Return);
    EXPECT_TRUE(dialog.Started());
    EXPECT_EQ(dialog.Options(), Expected(3, false, false, true));
}

TEST_F(DialogTest, TabMovesThroughTheShownPageAndArrowsChooseThePlayers)
{
    // Focus moves as on a desktop only in the active window.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ClickPage(frmStartup::OptionsTab);
    Find("SSTab1").setFocus();
    std::vector<std::string> visited;
    // Seven Tabs make a full circle: six controls, then the tab bar where the walk began. The
    // focus widget is looked up again for each key because the key before has moved it.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    // The unselected "3 players" is reached with the arrow keys, as usual
    // for a group of option buttons.
    EXPECT_EQ(visited, (std::vector<std::string>{"Option5_0", "Check3", "Check5", "Check2", "Command2", "Command1",
                                                 "SSTab1"}));

    Find("Check3").setFocus();
    QTest::keyClick(&Find("Check3"), Qt::Key_Space);
    ASSERT_TRUE(Checked("Check3"));
    Find("Option5_0").setFocus();
    // The partnership rule has to follow the choice of players itself, not just a mouse click on
    // it.
    QTest::keyClick(&Find("Option5_0"), Qt::Key_Down);
    EXPECT_TRUE(Checked("Option5_3"));
    EXPECT_FALSE(Checked("Check3"));
    EXPECT_FALSE(Enabled("Check3"));
}

// A free function because the lambdas in the Ending cases are built outside a fixture and cannot
// call its Find. It returns null when no child has the name.
QWidget* Control(frmStartup& dialog, const char* name)
{
    return dialog.findChild<QWidget*>(QString::fromLatin1(name));
}

struct Ending {
    const char* Name;
    std::function<void(frmStartup&)> End;
};

void PrintTo(const Ending& ending, std::ostream* os)
{
    *os << ending.Name;
}

class EndingTest : public DialogTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, EndsWithoutStarting)
{
    // Two choices are changed first, so that leaving is tested with changes pending.
    Click("Option5_3");
    Click("Check5");
    GetParam().End(dialog);
    EXPECT_FALSE(dialog.Started());
    EXPECT_TRUE(dialog.EndOnClose());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, EndingTest,
    ::testing::Values(
        Ending{"Exit", [](frmStartup& d) { QTest::mouseClick(Control(d, "Command2"), Qt::LeftButton); }},
        Ending{"Escape", [](frmStartup& d) { QTest::keyClick(Control(d, "Check5"), Qt::Key_Escape); }},
        Ending{"Close", [](frmStartup& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace corvane
