#include "app/StartSequence.h"

#include "app/GameStart.h"
#include "app/UnpackFolder.h"
#include "game/CardModel.h"
#include "platform/FailureMessage.h"
#include "resources/Cleanup.h"
#include "resources/Unpack.h"

#include <SDL.h>

#include <memory>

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

// The unpack on an SDL thread, so that SDL frees the error text it keeps for
// the thread (the JPEG step decodes through SDL_image) when the thread ends.
struct UnpackJob {
    std::filesystem::path Folder;
    std::filesystem::path Pak;
    UnpackResult Result;
};

int RunUnpack(void* job)
{
    auto* j = static_cast<UnpackJob*>(job);
    j->Result = UnpackArchive(j->Folder, j->Pak);
    return 0;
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
    UnpackJob job{folder.Path, appPath / PakFileName, {}};
    SDL_Thread* unpacking = SDL_CreateThread(&RunUnpack, "corvane-unpack", &job);
    if (unpacking == nullptr)
        RunUnpack(&job); // no thread to be had: unpack here
    run->Plat.StartVideo(kind, log);
    if (unpacking != nullptr)
        SDL_WaitThread(unpacking, nullptr);
    const UnpackResult& unpacked = job.Result;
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
