// The dialog as the program meets it: a QApplication of its own that is gone
// again on return, nothing written to the working folder, and the choices
// of a start kept for the next.

#include "DialogDriver.h"
#include "OptionsPrinter.h"

#include "app/dialog/RunStartupDialog.h"
#include "app/saved/Settings.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/PrivateRuntimeFolder.h"
#include "tests/support/ScratchFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

    test::PrivateHome home_;

private:
    test::ScratchFolder folder_;
    fs::path previous_;
};

// The lines of text that are the game's own (Qt may add its notes).
std::vector<std::string> GameLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("corvane: ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

StartOptions Defaults()
{
    return {4, false, false, "800x600", 800, 600, true, false, "res126.pak"};
}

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
        EXPECT_FALSE(fs::exists(Settings::FilePath())) << "no choice is kept without a start";
    }
}

TEST_F(RunDialogTest, StartHandsBackTheChoicesWithQtGone)
{
    StartOptions out;
    EXPECT_TRUE(Run({"Option5_3", "Check5", "Check2", "Command1"}, out));
    EXPECT_EQ(out, (StartOptions{3, false, true, "800x600", 800, 600, false, false, "res126.pak"}));
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_TRUE(FolderIsEmpty());

    // With the player's folders new again, the defaults.
    {
        const test::PrivateHome fresh;
        EXPECT_TRUE(Run({"Command1"}, out));
        EXPECT_EQ(out, Defaults());
    }
}

TEST_F(RunDialogTest, TheNextStartOpensWithTheChoicesOfTheLast)
{
    StartOptions first;
    ASSERT_TRUE(Run({"Option5_3", "Check5", "Check2", "Command1"}, first));
    EXPECT_EQ(Settings::FilePath(), home_.Config() / "corvane" / "corvane.conf");
    ASSERT_TRUE(fs::exists(Settings::FilePath()));

    // Only the start button: the same choices.
    StartOptions second;
    EXPECT_TRUE(Run({"Command1"}, second));
    EXPECT_EQ(second, first);

    // Changed again, kept again; leaving does not keep the changes.
    EXPECT_TRUE(Run({"Option5_0", "Check3", "Check2", "Command1"}, second));
    EXPECT_FALSE(Run({"Option5_3", "Command2"}, second));
    StartOptions third;
    EXPECT_TRUE(Run({"Command1"}, third));
    EXPECT_EQ(third, (StartOptions{4, true, true, "800x600", 800, 600, true, false, "res126.pak"}));
}

TEST_F(RunDialogTest, ADamagedSettingsFileGivesTheDefaultsAndOneLine)
{
    fs::create_directories(Settings::FilePath().parent_path());
    std::ofstream(Settings::FilePath()) << "[General\nplayers=3\nwindowed=true\n";
    StartOptions out;
    testing::internal::CaptureStderr();
    const bool started = Run({"Command1"}, out);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(started);
    EXPECT_EQ(out, Defaults());
    const std::vector<std::string> lines = GameLines(err);
    ASSERT_EQ(lines.size(), 1u) << err;
    EXPECT_NE(lines[0].find(Settings::FilePath().string()), std::string::npos) << err;

    // The start wrote a whole file again: read without a word.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Run({"Command1"}, out));
    EXPECT_EQ(GameLines(testing::internal::GetCapturedStderr()), std::vector<std::string>{});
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
