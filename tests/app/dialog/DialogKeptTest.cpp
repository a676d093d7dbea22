// The dialog opens with the choices kept from the last start, and hands
// back for keeping what the player chose this time.

#include "OptionsPrinter.h"

#include "app/dialog/frmStartup.h"
#include "tests/support/PrivateHome.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace corvane {

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// which searches the namespace of KeptSettings itself.
void PrintTo(const KeptSettings& s, std::ostream* os)
{
    *os << "{players " << s.PlayerCount << ", partnerships " << s.Partnerships << ", slow " << s.SlowAnimation
        << ", windowed " << s.Windowed << ", sound " << s.SoundOn << "}";
}

namespace {

// Last goes into the dialog, Clicks change it, and Kept must come out.
struct KeptCase {
    const char* Name;
    KeptSettings Last;
    std::vector<const char*> Clicks; // after opening, before the start
    // What the controls show on opening.
    bool Four, PartnersChecked, PartnersEnabled, Slow, Windowed;
    KeptSettings Kept;
};

void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.Name;
}

class KeptChoices : public ::testing::TestWithParam<KeptCase> {
protected:
    bool Checked(frmStartup& d, const char* name)
    {
        return d.findChild<QAbstractButton*>(QLatin1String(name))->isChecked();
    }

    // Built before the test body runs, so it is in place when the dialog is created there.
    test::PrivateHome home;
};

TEST_P(KeptChoices, OpenAsKeptAndAreKeptAgain)
{
    const KeptCase& c = GetParam();
    frmStartup dialog(c.Last);
    dialog.show();
    EXPECT_EQ(Checked(dialog, "Option5_0"), c.Four);
    EXPECT_EQ(Checked(dialog, "Option5_3"), !c.Four);
    EXPECT_EQ(Checked(dialog, "Check3"), c.PartnersChecked);
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("Check3"))->isEnabled(), c.PartnersEnabled);
    EXPECT_EQ(Checked(dialog, "Check5"), c.Slow);
    EXPECT_EQ(Checked(dialog, "Check2"), c.Windowed);

    // The order of the clicks matters: in ChangedAfterOpening the dialog opens for three players
    // with Check3 disabled, so Option5_0 has to be clicked before Check3 can take a click.
    for (const char* control : c.Clicks)
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QLatin1String(control)), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // Kept and Options are compared only for a dialog that was really started.
    ASSERT_TRUE(dialog.Started());
    EXPECT_EQ(dialog.Kept(), c.Kept);
    const StartOptions& o = dialog.Options();
    // The start options must agree with the kept choices, except that Windowed goes in reversed;
    // the size and the file name are the same in each case.
    EXPECT_EQ(o, (StartOptions{c.Kept.PlayerCount, c.Kept.Partnerships, c.Kept.SlowAnimation, "800x600", 800, 600,
                               !c.Kept.Windowed, false, "res126.pak", c.Kept.SoundOn}));
}

// The last argument makes Name part of the test's name, so it must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Dialog, KeptChoices,
    ::testing::Values(
        KeptCase{"Defaults", {}, {}, true, false, true, false, false, {}},
        KeptCase{"ThreeSlowWindowedSilent", {3, false, true, true, false}, {}, false, false, false, true, true,
                 {3, false, true, true, false}},
        KeptCase{"PartnersWindowed", {4, true, false, true, true}, {}, true, true, true, false, true,
                 {4, true, false, true, true}},
        // What is chosen now is what is kept; the sound switch goes through.
        KeptCase{"ChangedAfterOpening", {3, false, true, true, false}, {"Option5_0", "Check3", "Check2", "Check5"},
                 false, false, false, true, true, {4, true, false, false, false}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace corvane
