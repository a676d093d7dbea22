// A start killed at any point of the unpack or of the deletion, and one
// facing a planted tree: the next start plays, and nothing is left behind; a
// picture that is not a regular file ends with a report naming it, without
// waiting on it; files of the user's own stop the start and stay.

#include "ShellTestSupport.h"

#include "app/GameStart.h"
#include "platform/SoundLoad.h"
#include "platform/SurfaceLoad.h"
#include "resources/Cleanup.h"
#include "resources/ResLayout.h"
#include "resources/Unpack.h"
#include "resources/zibPAK.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::CapturedStderr;
using test::ScratchFolder;

std::vector<std::string> FolderListing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The start as the start button runs it after the dialog, with a human who
// plays a card and then presses Escape.
int StartAndPlay(const fs::path& folder, std::string& err)
{
    int status = -1;
    err = CapturedStderr([&] {
        std::ostringstream warnings;
        const UnpackResult unpacked = UnpackArchive(folder, folder / std::string(PakFileName), warnings);
        if (unpacked.Outcome != UnpackOutcome::Unpacked && unpacked.Outcome != UnpackOutcome::AlreadyUnpacked) {
            std::fputs(unpacked.Report ? unpacked.Report->Text.c_str() : "not unpacked", stderr);
            return;
        }
        test::HeadlessRun headless(4, false, folder);
        test::ScriptedHuman human(*headless.Run, headless.Clock, 16,
                                  [](const GameData& g) { return g.HandCardsPlayed >= 1; });
        headless.Run->InputSource = &human;
        status = GameInit(*headless.Run);
    });
    return status;
}

std::int32_t MarkerEntry()
{
    zibPAK pak;
    EXPECT_TRUE(pak.OpenQ2Pak(CORVANE_TEST_PAK).Ok());
    for (std::int32_t id = 0; id <= pak.NumEntrys(); ++id)
        if (WithoutPadding(pak.EntryName(id)) == "Xounds_CARD_FLIP.WAV")
            return id;
    ADD_FAILURE() << "no marker entry";
    return -1;
}

struct KillPoint {
    const char* Label;
    UnpackStep Step;
    std::int32_t Entry; // for EntryWritten; -1 the first written
};

class CrashedStart : public ::testing::Test {
protected:
    test::NoDisplayServer noDisplay_;
};

TEST_F(CrashedStart, AStartKilledAnywhereInTheUnpackIsFollowedByOneThatPlaysAndLeavesNothing)
{
    // Each start loads every picture, so only points that leave the folder in
    // different states: nearly empty, the marker there but not the rest,
    // everything written but not yet "res", and "res" in place.
    const KillPoint points[] = {
        {"folders made", UnpackStep::FoldersMade, -1},
        {"marker written", UnpackStep::EntryWritten, MarkerEntry()},
        {"tree checked", UnpackStep::TreeChecked, -1},
        {"tree in place", UnpackStep::TreeInPlace, -1},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.Label);
        ScratchFolder folder;
        fs::copy_file(CORVANE_TEST_PAK, folder.Path() / std::string(PakFileName));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::ostringstream warnings;
            UnpackArchive(folder.Path(), folder.Path() / std::string(PakFileName), warnings,
                          [&](UnpackStep step, std::int32_t entry) {
                              if (step == point.Step && (point.Entry < 0 || entry == point.Entry))
                                  std::raise(SIGKILL);
                          });
            ::_exit(3); // never reached the point
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        std::string err;
        EXPECT_EQ(StartAndPlay(folder.Path(), err), 0) << err;
        EXPECT_EQ(err, "");
        EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::string>{std::string(PakFileName)});
    }
}

// The game's archive without its masters, which a start at scale 1 never
// reads: the same deletion, with a third of its files.
void WriteArchiveWithoutMasters(const fs::path& archive)
{
    std::vector<std::string> masters;
    for (const auto& entry : fs::directory_iterator(fs::path(CORVANE_TEST_RES_TREE) / std::string(MasterFolder)))
        masters.push_back(std::string(MasterFolder) + "/" + entry.path().filename().string());
    test::WriteArchiveWithout(archive, masters);
}

// Kill points first, first + step, ... up to calls, each at that unlinkat of
// the deletion of a fresh unpack in folder and followed by a start that
// plays; the first fault is written to report, and the status says whether
// there was one.
int KillDeletionsAndStart(const fs::path& folder, int first, int step, int calls, const fs::path& report)
{
    std::ofstream out(report);
    const fs::path archive = folder / std::string(PakFileName);
    std::ostringstream warnings;
    for (int kill = first; kill <= calls; kill += step) {
        out << "killed at unlinkat " << kill << " of " << calls << ": ";
        const UnpackResult unpacked = UnpackArchive(folder, archive, warnings);
        if (unpacked.Outcome != UnpackOutcome::Unpacked) {
            out << "not unpacked: " << (unpacked.Report ? unpacked.Report->Text : "");
            return 1;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            int call = 0;
            DeleteUnpackedResources(folder, unpacked.Names, true, [&] {
                if (++call == kill)
                    std::raise(SIGKILL);
            });
            ::_exit(3); // never reached the call
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            out << "the deletion was not killed there (" << status << ")";
            return 1;
        }
        // Nothing a start would trust: no "res", only what is being deleted.
        for (const std::string& name : FolderListing(folder)) {
            if (name != PakFileName && !name.starts_with(RetiredPrefix)) {
                out << name << " was left";
                return 1;
            }
        }
        std::string err;
        if (StartAndPlay(folder, err) != 0 || !err.empty()) {
            out << "the next start failed: " << err;
            return 1;
        }
        if (FolderListing(folder) != std::vector<std::string>{std::string(PakFileName)}) {
            out << "the next start left something behind";
            return 1;
        }
        out << "played\n";
    }
    return 0;
}

TEST_F(CrashedStart, AStartKilledAtAnyUnlinkOfTheDeletionIsFollowedByOneThatPlaysAndLeavesNothing)
{
    ScratchFolder reports;
    WriteArchiveWithoutMasters(reports / "archive.pak");
    int calls = 0;
    {
        ScratchFolder folder;
        std::ostringstream warnings;
        const UnpackResult r = UnpackArchive(folder.Path(), reports / "archive.pak", warnings);
        ASSERT_EQ(r.Outcome, UnpackOutcome::Unpacked) << (r.Report ? r.Report->Text : "");
        EXPECT_TRUE(DeleteUnpackedResources(folder.Path(), r.Names, true, [&] { ++calls; }).Complete());
    }
    ASSERT_GT(calls, 80);

    // The kill points shared out among workers, each in a folder of its own.
    constexpr int Workers = 4;
    std::vector<std::unique_ptr<ScratchFolder>> folders;
    std::vector<pid_t> workers;
    for (int w = 0; w < Workers; ++w) {
        folders.push_back(std::make_unique<ScratchFolder>());
        fs::copy_file(reports / "archive.pak", folders.back()->Path() / std::string(PakFileName));
        const pid_t worker = ::fork();
        ASSERT_GE(worker, 0);
        if (worker == 0)
            ::_exit(KillDeletionsAndStart(folders.back()->Path(), w + 1, Workers, calls,
                                          reports / ("worker" + std::to_string(w))));
        workers.push_back(worker);
    }
    for (int w = 0; w < Workers; ++w) {
        int status = 0;
        ASSERT_EQ(::waitpid(workers[static_cast<std::size_t>(w)], &status, 0), workers[static_cast<std::size_t>(w)]);
        std::ifstream in(reports / ("worker" + std::to_string(w)));
        const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    }
}

void MakeSocket(const fs::path& path)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(s);
}

struct NotAFile {
    const char* Label;
    std::function<void(const fs::path& at, const fs::path& elsewhere)> Plant;
};

const NotAFile NotFiles[] = {
    {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    {"a socket", [](const fs::path& at, const fs::path&) { MakeSocket(at); }},
    {"a link to a picture", [](const fs::path& at, const fs::path& e) { fs::create_symlink(e, at); }},
};

TEST_F(CrashedStart, APictureThatIsNotARegularFileEndsWithAReportNamingIt)
{
    for (const char* picture : {"Bitmaps/mouse.bmp", "Royal/S_cardback.bmp", "fntFonts/fntDigit.bmp"}) {
        for (const NotAFile& c : NotFiles) {
            SCOPED_TRACE(std::string(picture) + " as " + c.Label);
            ScratchFolder folder;
            fs::copy_file(CORVANE_TEST_PAK, folder.Path() / std::string(PakFileName));
            test::UnpackGameArchive(folder.Path());
            const fs::path at = folder.Path() / "res" / picture;
            fs::copy_file(at, folder.Path() / "elsewhere.bmp");
            fs::remove(at);
            c.Plant(at, folder.Path() / "elsewhere.bmp");

            int status = -1;
            const std::string err = CapturedStderr([&] {
                StartOptions o;
                o.PakFileName = std::string(PakFileName);
                status = StartGame(folder.Path(), o, DisplayKind::Headless);
            });
            EXPECT_EQ(status, 1);
            EXPECT_NE(err.find(at.string()), std::string::npos) << err;
            EXPECT_EQ(FolderListing(folder.Path()),
                      (std::vector<std::string>{"elsewhere.bmp", std::string(PakFileName)}));
        }
    }
}

TEST_F(CrashedStart, FilesOfTheUsersOwnStopTheStartWithAReportNamingOneAndAllStay)
{
    ScratchFolder folder;
    fs::copy_file(CORVANE_TEST_PAK, folder.Path() / std::string(PakFileName));
    for (const char* file : {"RES/Sounds/CARD_FLIP.WAV", "RES/Sounds/mysong.wav", "RES/notes.txt"}) {
        fs::create_directories((folder.Path() / file).parent_path());
        std::FILE* f = std::fopen((folder.Path() / file).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("mine", f);
        std::fclose(f);
    }
    const auto before = test::TreeOf(folder.Path());

    int status = -1;
    const std::string err = CapturedStderr([&] {
        StartOptions o;
        o.PakFileName = std::string(PakFileName);
        status = StartGame(folder.Path(), o, DisplayKind::Headless);
    });
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.starts_with("Error in function UnpackResources() \r\nError Number: 1022\r\n")) << err;
    EXPECT_TRUE(err.find((folder.Path() / "RES/Sounds/mysong.wav").string()) != std::string::npos
                || err.find((folder.Path() / "RES/notes.txt").string()) != std::string::npos)
        << err;
    EXPECT_EQ(test::TreeOf(folder.Path()), before);
}

TEST_F(CrashedStart, AFileLoaderRefusesWhatIsNotARegularFileAtOnceNamingIt)
{
    ScratchFolder folder;
    std::FILE* f = std::fopen((folder.Path() / "elsewhere").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    for (const NotAFile& c : NotFiles) {
        SCOPED_TRACE(c.Label);
        for (const char* name : {"planted.bmp", "planted.wav"}) {
            const fs::path at = folder.Path() / name;
            c.Plant(at, folder.Path() / "elsewhere");
            if (std::string_view(name).ends_with(".bmp")) {
                PictureStore store;
                Surface s;
                const auto report = LoadPicture(s, at.string(), store, CreateSurfaceFromFileHeading);
                ASSERT_TRUE(report);
                EXPECT_NE(report->Text.find(at.string()), std::string::npos) << report->Text;
            } else {
                EXPECT_FALSE(LoadWavForDevice(at.string()));
                EXPECT_NE(std::string(SDL_GetError()).find(at.string()), std::string::npos) << SDL_GetError();
            }
            fs::remove(at);
        }
    }
}

} // namespace
} // namespace corvane
