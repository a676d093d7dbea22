#include "app/GameStart.h"

#include "ai/ComputerPlayer.h"
#include "ai/ExpertPlayer.h"
#include "app/FirstPictures.h"
#include "app/FrameLoop.h"
#include "app/PictureLoad.h"
#include "app/StartTree.h"
#include "app/UnpackFolder.h"
#include "app/saved/Settings.h"
#include "app/saved/StatisticsRecorder.h"
#include "game/CardModel.h"
#include "game/HandSetUp.h"
#include "platform/FailureMessage.h"
#include "platform/Sprite.h"
#include "platform/StopRequests.h"
#include "resources/Cleanup.h"
#include "resources/GameLoaders.h"
#include "resources/Unpack.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace corvane {

PlayOptions PlayOptionsOf(const StartOptions& options)
{
    PlayOptions play;
    play.PlayerCount = options.PlayerCount == 3 ? 3 : 4;
    play.Partnerships = options.Partnerships && play.PlayerCount == 4;
    play.SlowAnimation = options.SlowAnimation;
    play.Resolution = "800x600";
    play.ScreenWidth = options.ScreenWidth > 0 ? options.ScreenWidth : 800;
    play.ScreenHeight = options.ScreenHeight > 0 ? options.ScreenHeight : 600;
    play.FullScreen = options.FullScreen;
    play.UseVidMem = false;
    play.PakFileName = PakFileName;
    // The human's own seat is never played by the computer.
    play.Levels = {OpponentLevel::Book, options.Opponents, options.Opponents, options.Opponents};
    return play;
}

namespace {

// The unpack on an SDL thread, so that SDL frees the error text it keeps for
// the thread (the JPEG step decodes through SDL_image) when the thread ends.
struct UnpackJob {
    StartTree& Tree;
    std::filesystem::path App;
    std::filesystem::path Pak;
    UnpackResult Result;
};

int RunUnpack(void* job)
{
    auto* j = static_cast<UnpackJob*>(job);
    j->Result = j->Tree.Unpack(j->App, j->Pak, RealUnpackFolderSystem(), &StopRequests::Requested);
    return 0;
}

int EndWithUnpackReport(const std::string& text)
{
    // Nothing of this start is on disk: a signal while the box waits ends it.
    StopRequests::Disarm();
    ShowFailureMessage(text);
    return ExitStatusFor(text);
}

std::uint32_t SeedFromTimeOfDay()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

// Forced: a tree whose marker went missing while loading is removed too.
void DeleteTree(GameRun& run)
{
    if (run.Tree != nullptr)
        run.Tree->Delete(); // and the next start may come in
    else if (!run.TreeBase.empty())
        DeleteUnpackedResources(run.TreeBase, run.TreeFiles, true);
}

// A signal asked for the end while the game started: the tree goes, the
// platform closes, and the program ends by the signal.
int EndOnRequest(GameRun& run, PictureLoad& pictures)
{
    pictures.Abandon();
    DeleteTree(run);
    run.Plat.Finish("");
    return StopRequests::StatusForSignal();
}

} // namespace

int StartGame(const std::filesystem::path& appPath, const StartOptions& options, DisplayKind kind, RunLog log,
              std::optional<DesktopPoint> output)
{
    KeepLargeBlocksOutOfTheHeaps();
    StatisticsRecorder statistics(StatisticsFile(), LevelName(options.Opponents));
    // Large: its tables hold every card record and picture of the game. The
    // game data is made from the options, with its card tables and layout.
    auto run = std::make_unique<GameRun>(PlayOptionsOf(options));
    run->Kind = kind;
    run->Log = log;
    run->SoundOn = options.SoundOn;
    run->KeepSoundOn = &Settings::SetSoundOn;
    run->Recorder = &statistics;
    run->Plat.PlaceOn(output);
    run->Scaling.UseCache(PictureCache(PictureCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))));

    StartTree tree(log);
    // A lost display ends the program from Xlib's handler; the unpack stops
    // and the tree goes first.
    const StopRequestsArmed armed([&tree] { tree.Delete(); });

    // SDL's video starts while the archive unpacks: neither touches what the
    // other does, and a failure of either is still reported in its turn.
    UnpackJob job{tree, appPath, appPath / PakFileName, {}};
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
    case UnpackOutcome::Stopped:
        break;
    case UnpackOutcome::Failed:
        status = EndWithUnpackReport(unpacked.Report ? unpacked.Report->Text : std::string(UnpackResourcesHeading));
        break;
    case UnpackOutcome::Unpacked:
    case UnpackOutcome::AlreadyUnpacked:
        run->TreeBase = tree.Base();
        run->Tree = &tree;
        status = GameInit(*run);
        break;
    }
    if (StopRequests::Signal() != 0)
        status = StopRequests::StatusForSignal();
    return status;
}

int GameInit(GameRun& run)
{
    GameData& g = run.Game;
    const std::uint32_t seed = run.Seed ? *run.Seed : SeedFromTimeOfDay();
    run.Random = SeededRandom(seed);
    g.Svc = {&run.Random, run.TickSource != nullptr ? run.TickSource : &run.Ticks, &run.Plat.Sound(), &ChooseCard};
    if (std::find(g.Levels.begin(), g.Levels.end(), OpponentLevel::Expert) != g.Levels.end()) {
        run.Expert = std::make_unique<ExpertOpponents>(ExpertSeedOf(seed), g.Cards);
        g.Svc.Expert = run.Expert.get();
    }
    run.Hint = std::make_unique<ExpertHint>(ExpertSeedOf(seed), g.Cards);
    ChooseNames(g);

    // The pictures load while the display opens (mostly SDL waiting on the
    // X server): neither touches what the other does, and the steps still
    // report their failures in their order.
    run.Scaling.SetTable(TableSizeOf(g));
    const DisplayOptions display{g.ScreenWidth, g.ScreenHeight, g.FullScreen};
    std::int32_t expectedWidth = 0;
    std::int32_t expectedHeight = 0;
    run.Plat.ExpectedOutputSize(display, expectedWidth, expectedHeight);
    std::int32_t desktopWidth = 0;
    std::int32_t desktopHeight = 0;
    run.Plat.ExpectedOutputSize({g.ScreenWidth, g.ScreenHeight, true}, desktopWidth, desktopHeight);
    // The faces the first frame may show are made with the first pictures.
    PictureLoad pictures(run, run.Scaling.ScaleFor(expectedWidth, expectedHeight),
                         run.Scaling.ScaleFor(desktopWidth, desktopHeight), FirstRoundOfNextHand(g, run.Random));
    if (auto failure = run.Plat.DirectX(display, run.Kind, run.Log)) {
        pictures.Abandon();
        return EndWithReport(run, *failure);
    }
    run.Log.Step("display open");
    if (StopRequests::Requested())
        return EndOnRequest(run, pictures);
    Input& input = run.Plat.Keys();
    for (auto step : {&Input::GiveMeInput, &Input::KeyBoard, &Input::Mouse}) {
        if (auto failure = (input.*step)()) {
            pictures.Abandon();
            return EndWithReport(run, *failure);
        }
    }
    run.Plat.Sound().InitSound();
    run.Plat.Sound().SetMuted(!run.SoundOn);
    g.SoundOn = run.SoundOn;
    run.Log.Step("input and sound open");

    LoadSounds(run.Plat.Sound(), run.TreeBase);
    run.Log.Step("sounds loaded");
    if (StopRequests::Requested())
        return EndOnRequest(run, pictures);
    if (auto failure = pictures.Result())
        return EndWithReport(run, *failure);
    run.Log.Step(run.Scaling.AheadFromCache() ? "pictures loaded (kept by an earlier start)" : "pictures loaded");
    if (StopRequests::Requested())
        return EndOnRequest(run, pictures);
    std::int32_t outputWidth = 0;
    std::int32_t outputHeight = 0;
    run.Plat.Screen().OutputSize(outputWidth, outputHeight);
    if (!run.Scaling.UseMadeAhead(outputWidth, outputHeight, run.Gfx, run.Draw))
        run.Scaling.MakeNow(outputWidth, outputHeight, run.Gfx, run.Draw);
    SayMasterFailure(run);
    if (run.LocalTime == nullptr)
        run.LocalTime = &run.SystemTime;
    run.Clock = {run.LocalTime, ClockFormatFromLocale("")};

    NewHand(g);
    // The human's first card may show as it leaves the deck, in the first
    // frame; its face was made ahead unless the display asked for another scale.
    run.Scaling.MakeFaces(FirstRoundOfTheDeal(g).View(), run.Gfx);
    g.Running = true;
    run.Plat.Screen().ShowMouseCursor(false);
    BlitSprite(run.Draw, run.Gfx.SurfBackground, {}, 0, 0, false);
    DeleteTree(run);
    return MainLoop(run);
}

int EndWithReport(GameRun& run, const ErrorReport& report)
{
    // Nothing unpacked is left behind, whatever failed.
    DeleteTree(run);
    return run.Plat.Finish(report.Text);
}

int EndGame(GameRun& run)
{
    if (run.Recorder != nullptr)
        run.Recorder->MatchLeftUnfinished(run.Game);
    run.Scaling.Release();
    ReleaseGraphics(run.Gfx);
    run.Pictures.Clear();
    return run.Plat.Finish("");
}

} // namespace corvane
