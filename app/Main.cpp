// Corvane: the options dialog, then the game.

#include "app/GameStart.h"
#include "app/dialog/RunStartupDialog.h"
#include "platform/RunLog.h"
#include "platform/StopRequests.h"
#include "resources/AppPath.h"

int main(int argc, char** argv)
{
    const std::filesystem::path appPath = corvane::AppPath();
    const corvane::RunLog log(corvane::TakeVerboseFlag(argc, argv));
    corvane::StartOptions options;
    if (!corvane::RunStartupDialog(argc, argv, options))
        return 0;
    log.Step("dialog closed");
    const int status = corvane::StartGame(appPath, options, corvane::DisplayKind::Sdl, log);
    // Ended by a signal, with nothing left behind: now by the signal itself,
    // as the shell expects.
    corvane::StopRequests::EndBySignal();
    return status;
}
