#include "app/StartSequence.h"

#include "app/GameStart.h"
#include "app/UnpackFolder.h"
#include "game/CardModel.h"
#include "platform/FailureMessage.h"
#include "resources/Cleanup.h"
#include "resources/Unpack.h"

#include <future>
#include <memory>
#include <system_error>

namespace corvane {
namespace {

void ApplyOptions(const StartOptions& options, GameData& g)
{
    g.PlayerCount = options.PlayerCount == 3 ? 3 : 4;
    g.Partnerships = options.Partnerships && g.PlayerCount == 4;
    g.SlowAnimation = options.SlowAnimation;
    g.Resolution = "800x600";
    g.ScreenWidth = options.ScreenWidth > 0 ? options.ScreenWidth : 800;
    g.ScreenHeight = options.ScreenHeight > 0 ? options.ScreenHeight : 600;
    g.FullScreen = options.FullScreen;
    g.UseVidMem = false;
    g.PakFileName = PakFileName;
}

int EndWithUnpackReport(const std::string& text)
{
    ShowFailureMessage(text);
    return ExitStatusFor(text);
}

} // namespace

int StartGame(const std::filesystem::path& appPath, const StartOptions& options, DisplayKind kind, RunLog log)
{
    // Large: its tables hold every card record and picture of the game.
    auto run = std::make_unique<GameRun>();
    run->Kind = kind;
    run->Log = log;
    ApplyOptions(options, run->Game);
    ComputeLayout(run->Game);

    std::string why;
    const UnpackFolder folder = ChooseUnpackFolder(appPath, RealUnpackFolderSystem(), why);
    if (folder.Path.empty())
        return EndWithUnpackReport(MakeErrorReport(UnpackResourcesHeading, 1, why).Text);

    // SDL's video starts while the archive unpacks: neither touches what the
    // other does, and a failure of either is still reported in its turn.
    const auto unpack = [&] { return UnpackArchive(folder.Path, appPath / PakFileName); };
    std::future<UnpackResult> unpacking;
    try {
        unpacking = std::async(std::launch::async, unpack);
    } catch (const std::system_error&) {
        unpacking = std::async(std::launch::deferred, unpack); // no thread to be had
    }
    run->Plat.StartVideo(kind, log);
    const UnpackResult unpacked = unpacking.get();
    log.Step("archive unpacked");
    int status = 0;
    switch (unpacked.Outcome) {
    case UnpackOutcome::ForeignMarker:
        break;
    case UnpackOutcome::Failed:
        status = EndWithUnpackReport(unpacked.Report ? unpacked.Report->Text : std::string(UnpackResourcesHeading));
        break;
    case UnpackOutcome::Unpacked:
    case UnpackOutcome::AlreadyUnpacked:
        run->TreeBase = folder.Path;
        status = GameInit(*run);
        break;
    }
    ReleaseUnpackFolder(folder);
    return status;
}

} // namespace corvane
