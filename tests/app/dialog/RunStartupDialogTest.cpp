// The dialog as the program meets it: a QApplication of its own that is gone
// again on return, and nothing written to the working folder.

#include "DialogDriver.h"
#include "OptionsPrinter.h"

#include "app/dialog/RunStartupDialog.h"
#include "tests/support/PrivateRuntimeFolder.h"
#include "tests/support/ScratchFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Runs the dialog inside an empty working folder with the given clicks.
class RunDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(folder_.Path());
    }

    void TearDown() override
    {
        fs::current_path(previous_);
    }

    bool Run(std::vector<std::string> clicks, StartOptions& out, DialogScreen* shownOn = nullptr)
    {
        clicks.insert(clicks.begin(), "corvane");
        std::vector<char*> argv;
        for (std::string& arg : clicks)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(clicks.size());
        return RunStartupDialog(argc, argv.data(), out, shownOn);
    }

    bool FolderIsEmpty() const { return fs::is_empty(folder_.Path()); }

private:
    test::ScratchFolder folder_;
    fs::path previous_;
};

TEST_F(RunDialogTest, ExitAndClosingLeaveEverythingAsItWas)
{
    const StartOptions untouched{2, true, true, "sentinel", 1, 2, true, true, "sentinel"};
    for (const std::vector<std::string>& clicks :
         {std::vector<std::string>{"Command2"}, {"Option5_3", "Check2", "Command2"}, {"Check5", "close"}}) {
        SCOPED_TRACE(clicks.back());
        StartOptions out = untouched;
        EXPECT_FALSE(Run(clicks, out));
        EXPECT_EQ(out, untouched);
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
        EXPECT_TRUE(FolderIsEmpty());
    }
}

TEST_F(RunDialogTest, StartHandsBackTheChoicesWithQtGone)
{
    StartOptions out;
    EXPECT_TRUE(Run({"Option5_3", "Check5", "Check2", "Command1"}, out));
    EXPECT_EQ(out, (StartOptions{3, false, true, "800x600", 800, 600, false, false, "res126.pak"}));
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_TRUE(FolderIsEmpty());

    // A second run in the same process starts from the defaults again.
    EXPECT_TRUE(Run({"Command1"}, out));
    EXPECT_EQ(out, (StartOptions{4, false, false, "800x600", 800, 600, true, false, "res126.pak"}));
}

TEST_F(RunDialogTest, TellsThePlatformAndTheScreenItRanOnWhateverItsEnd)
{
    for (const char* end : {"Command1", "Command2"}) {
        SCOPED_TRACE(end);
        StartOptions out;
        DialogScreen shown{"sentinel", false, -5, -5};
        Run({end}, out, &shown);
        EXPECT_EQ(shown.Platform, "offscreen");
        EXPECT_TRUE(shown.Known);
        EXPECT_EQ(shown.X, 0); // the offscreen platform's one screen
        EXPECT_EQ(shown.Y, 0);
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
    }
}

} // namespace
} // namespace corvane

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    corvane::test::GivePrivateRuntimeFolder();
    qAddPreRoutine(corvane::DriveDialogFromArguments);
    return RUN_ALL_TESTS();
}
