// The report texts of forced failures at the game start, on stderr, with
// exit status 1 and nothing unpacked left behind; and the silent normal end.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "platform/SurfaceLoad.h"
#include "render/BitmapFont.h"
#include "resources/ResLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace corvane {
namespace {

using test::CapturedStderr;
using test::ScratchFolder;

StartOptions DefaultStart()
{
    StartOptions o;
    o.PlayerCount = 4;
    o.Resolution = "800x600";
    o.ScreenWidth = 800;
    o.ScreenHeight = 600;
    o.FullScreen = true;
    o.PakFileName = std::string(PakFileName);
    return o;
}

// heading, CR LF, "Error Number: " and the number, CR LF, the platform's
// description on one line; then the line end of stderr.
void ExpectReport(const std::string& err, std::string_view heading, std::string_view number)
{
    const std::string head = std::string(heading) + "\r\nError Number: " + std::string(number) + "\r\n";
    ASSERT_EQ(err.substr(0, head.size()), head) << err;
    ASSERT_GT(err.size(), head.size() + 1) << "the description is missing: " << err;
    const std::string description = err.substr(head.size(), err.size() - head.size() - 1);
    EXPECT_EQ(err.back(), '\n');
    EXPECT_EQ(description.find_first_of("\r\n"), std::string::npos) << description;
}

std::vector<std::string> FolderListing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class FailureReport : public ::testing::Test {
protected:
    test::NoDisplayServer noDisplay_;
};

struct MissingFile {
    std::string_view What;
    std::string File; // in the resource tree
    std::string_view Heading;
};

TEST_F(FailureReport, AMissingPictureEndsWithItsReportAndLeavesNothingUnpacked)
{
    const MissingFile cases[] = {
        {"background", "Bitmaps/Back_800x600.jpg", CreateSurfaceFromFileHeading},
        {"card face", "Royal/7H.BMP", CreateSurfaceFromFileHeading},
        {"pointer", "Bitmaps/mouse.bmp", CreateSurfaceFromFileHeading},
        {"clock font", "fntFonts/fntDigit.bmp", FontLoadHeading},
        {"sheet font", "fntFonts/fntHandParker.bmp", FontLoadHeading},
    };
    for (const MissingFile& c : cases) {
        SCOPED_TRACE(std::string(c.What));
        ScratchFolder program;
        test::WriteArchiveWithout(program.Path() / std::string(PakFileName), {c.File});
        int status = -1;
        const std::string err =
            CapturedStderr([&] { status = StartGame(program.Path(), DefaultStart(), DisplayKind::Headless); });
        EXPECT_EQ(status, 1);
        ExpectReport(err, c.Heading, "1");
        const std::string name = std::filesystem::path(c.File).stem().string();
        EXPECT_NE(err.find(name), std::string::npos) << "the description names the file: " << err;
        EXPECT_EQ(FolderListing(program.Path()), std::vector<std::string>{std::string(PakFileName)});
    }
}

TEST_F(FailureReport, NoDisplayEndsWithTheDirectXReport)
{
    struct NoDisplay {
        std::string_view What;
        const char* VideoDriver; // null: SDL chooses, with no display server to find
    };
    const NoDisplay cases[] = {
        {"a video driver that does not exist", "no-such-driver"},
        {"no display server", nullptr},
    };
    for (const NoDisplay& c : cases) {
        SCOPED_TRACE(std::string(c.What));
        if (c.VideoDriver != nullptr)
            setenv("SDL_VIDEODRIVER", c.VideoDriver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        ScratchFolder program;
        std::filesystem::copy_file(CORVANE_TEST_PAK, program.Path() / std::string(PakFileName));
        int status = -1;
        const std::string err =
            CapturedStderr([&] { status = StartGame(program.Path(), DefaultStart(), DisplayKind::Sdl); });
        EXPECT_EQ(status, 1);
        ExpectReport(err, "Error in function DirectX() ", "1");
        EXPECT_EQ(FolderListing(program.Path()), std::vector<std::string>{std::string(PakFileName)});
    }
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(FailureReport, EscapeEndsSilentlyWithStatusZero)
{
    ScratchFolder folder;
    test::UnpackGameArchive(folder.Path());
    test::HeadlessRun headless(4, false, folder.Path());
    test::ScriptedHuman human(*headless.Run, headless.Clock, 16, [](const GameData&) { return true; });
    headless.Run->InputSource = &human;
    int status = -1;
    const std::string err = CapturedStderr([&] { status = GameInit(*headless.Run); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(human.Frames(), test::ScriptedHuman::WaitFrames + 1) << "Escape ends the game in the frame it is pressed";
    EXPECT_FALSE(test::ResourceTreeLeft(folder.Path()));
}

} // namespace
} // namespace corvane
