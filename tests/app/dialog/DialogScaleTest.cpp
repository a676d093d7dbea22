// The dialog on a 1920 x 1080 screen at a scale of 2 (QT_SCALE_FACTOR=2 on
// the offscreen platform with a screen of that size): every page fits with
// room for a panel and a title bar, and the pictures have a pixel for each
// screen pixel.

#include "app/dialog/frmStartup.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/PrivateRuntimeFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

constexpr QSize Screen{1920, 1080};
constexpr int Scale = 2;
// What a desktop takes of the screen's height for its panel and the
// dialog's title bar, in points.
constexpr int PanelAndTitleBar = 80;

class ScaledDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_EQ(screen->geometry().size() * screen->devicePixelRatio(), Screen) << "the test's screen";
        ASSERT_EQ(screen->devicePixelRatio(), Scale);
        dialog.show();
    }

    test::PrivateHome home;
    frmStartup dialog;
};

TEST_F(ScaledDialogTest, EveryPageFitsTheScreenWithItsButtons)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto* tabs = dialog.findChild<QTabBar*>(QStringLiteral("SSTab1"));
    for (int page = 0; page < frmStartup::PageCount; ++page) {
        SCOPED_TRACE(page);
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const QSize frame = dialog.frameGeometry().size();
        EXPECT_LE(frame.width() * Scale, Screen.width());
        EXPECT_LE((frame.height() + PanelAndTitleBar) * Scale, Screen.height())
            << "the dialog is " << frame.width() * Scale << " x " << frame.height() * Scale << " pixels";
        for (const char* button : {"Command1", "Command2"}) {
            const auto* b = dialog.findChild<QAbstractButton*>(QLatin1String(button));
            const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(screen.contains(onScreen)) << button << " runs off the screen";
        }
    }
}

TEST_F(ScaledDialogTest, ThePicturesHaveAPixelForEachScreenPixel)
{
    for (const auto& [name, points] : {std::pair{"Image1", QSize(480, 100)}, std::pair{"Image2_0", QSize(400, 220)}}) {
        SCOPED_TRACE(name);
        const QPixmap picture = dialog.findChild<QLabel*>(QLatin1String(name))->pixmap();
        EXPECT_EQ(picture.devicePixelRatio(), Scale);
        EXPECT_EQ(picture.size(), points * Scale);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), points);
    }
}

} // namespace
} // namespace corvane

namespace {

// Made when the tests run, not when they are listed.
class ScaledApplication : public ::testing::Environment {
public:
    ScaledApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CORVANE_SCREEN_CONFIG);
        qputenv("QT_SCALE_FACTOR", "2");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> app_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    corvane::test::GivePrivateRuntimeFolder();
    ::testing::AddGlobalTestEnvironment(new ScaledApplication(argc, argv));
    return RUN_ALL_TESTS();
}
