// The resource tree of real starts, each in a process of its own: two
// started together in one folder both play, the second after the first is
// done with the folder; a start ended by a signal at any moment leaves
// nothing behind and ends by it.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "app/StartTree.h"
#include "resources/ResLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// stderr of the calling (child) process into log.
void StderrTo(const fs::path& log)
{
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
}

class StartTreeTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy_file(CORVANE_TEST_PAK, folder_.Path() / std::string(PakFileName)); }

    std::vector<std::string> Listing() const { return test::TreeOf(folder_.Path()); }

    test::NoDisplayServer noDisplay_;
    ScratchFolder folder_;
    ScratchFolder logs_;
};

// The start after the dialog, with a human who plays a card and then
// presses Escape; its status.
int StartAndPlay(const fs::path& folder)
{
    StartTree tree{RunLog(true)};
    const UnpackResult r = tree.Unpack(folder, folder / std::string(PakFileName), RealUnpackFolderSystem());
    if (r.Outcome != UnpackOutcome::Unpacked && r.Outcome != UnpackOutcome::AlreadyUnpacked) {
        std::fputs(r.Report ? r.Report->Text.c_str() : "not unpacked", stderr);
        return 2;
    }
    test::HeadlessRun headless(4, false, tree.Base());
    headless.Run->Tree = &tree;
    test::ScriptedHuman human(*headless.Run, headless.Clock, 16,
                              [](const GameData& g) { return g.HandCardsPlayed >= 1; });
    headless.Run->InputSource = &human;
    return GameInit(*headless.Run);
}

TEST_F(StartTreeTest, TwoStartsReleasedTogetherInOneFolderBothPlayTheSecondAfterAVisibleWait)
{
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            ::close(release[1]);
            char byte = 0;
            if (::read(release[0], &byte, 1) < 0) // returns once the parent closes its end
                ::_exit(4);
            StderrTo(logs_ / ("start" + std::to_string(i) + ".log"));
            ::_exit(StartAndPlay(folder_.Path()));
        }
    }
    ::close(release[0]);
    ::close(release[1]); // both go at once

    int waits = 0;
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        const std::string log = ReadText(logs_ / ("start" + std::to_string(i) + ".log"));
        SCOPED_TRACE(log);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const auto wait = log.find("waiting for another start of the game in " + folder_.Path().string());
        if (wait != std::string::npos) {
            ++waits;
            EXPECT_LT(wait, log.find("the other start is done")) << "the wait ends before the unpack";
        }
    }
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(Listing(), std::vector<std::string>{std::string(PakFileName)});
}

TEST_F(StartTreeTest, AStartThatWaitsTooLongForItsFolderSaysSoAndWritesNothing)
{
    FolderLock other; // another start that does not let go
    ASSERT_TRUE(FolderLock::TryTake(folder_.Path().string(), other));
    StartTree tree(RunLog(true), std::chrono::milliseconds(200));
    UnpackResult r;
    const std::string log = test::CapturedStderr(
        [&] { r = tree.Unpack(folder_.Path(), folder_.Path() / std::string(PakFileName), RealUnpackFolderSystem()); });
    ASSERT_EQ(r.Outcome, UnpackOutcome::Failed);
    EXPECT_EQ(r.Report->Number, static_cast<std::int32_t>(ResourceError::FolderBusy));
    EXPECT_NE(r.Report->Text.find("another start of the game has used " + folder_.Path().string()), std::string::npos)
        << r.Report->Text;
    EXPECT_NE(log.find("waiting for another start of the game in"), std::string::npos) << log;
    EXPECT_EQ(Listing(), std::vector<std::string>{std::string(PakFileName)});
}

TEST_F(StartTreeTest, ASignalAtAnyMomentOfTheStartOrThePlayEndsItByTheSignalWithNothingLeft)
{
    struct Case {
        int Signal;
        int AfterMs;
    };
    // From the unpack through the loading to the play.
    const Case cases[] = {{SIGTERM, 1}, {SIGINT, 15}, {SIGHUP, 40}, {SIGTERM, 80}, {SIGTERM, 150},
                          {SIGINT, 300}, {SIGHUP, 600}, {SIGTERM, 1500}};
    int ended = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.Signal)) + " after " + std::to_string(c.AfterMs) + " ms");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StderrTo(logs_ / "start.log");
            StartOptions o;
            o.PakFileName = std::string(PakFileName);
            ::_exit(StartGame(folder_.Path(), o, DisplayKind::Headless));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(c.AfterMs));
        ASSERT_EQ(::kill(child, c.Signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Before the start armed its handlers, the signal ends it as it would any program.
        const bool byHandler = WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.Signal;
        EXPECT_TRUE(byHandler || (WIFSIGNALED(status) && WTERMSIG(status) == c.Signal))
            << status << "\n" << ReadText(logs_ / "start.log");
        ended += byHandler ? 1 : 0;
        EXPECT_EQ(Listing(), std::vector<std::string>{std::string(PakFileName)});
    }
    EXPECT_GE(ended, 6) << "the later signals come after the start armed its handlers";
}

} // namespace
} // namespace corvane
