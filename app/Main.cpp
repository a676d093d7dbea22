// Corvane: the command line, the options dialog, then the game.

#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/GameStart.h"
#include "app/dialog/RunStartupDialog.h"
#include "platform/RunLog.h"
#include "platform/StopRequests.h"
#include "resources/AppPath.h"

int main(int argc, char** argv)
{
    // Read before anything opens a display, so that --help, --version and
    // a wrong option are answered without one.
    const corvane::CommandLine line = corvane::ReadCommandLine(argc, argv);
    if (line.Action != corvane::CommandAction::Run)
        return corvane::AnswerCommandLine(line);
    if (!corvane::PrepareDisplay(line))
        return 1;

    const std::filesystem::path appPath = corvane::AppPath();
    const corvane::RunLog log(line.Verbose);
    corvane::StartOptions options;
    corvane::DialogScreen shown;
    if (!corvane::RunStartupDialog(argc, argv, options, &shown))
        return 0;
    log.Step("dialog closed");
    const auto output = corvane::FollowDialog(shown);
    const int status = corvane::StartGame(appPath, options, corvane::DisplayKind::Sdl, log, output);
    // Ended by a signal, with nothing left behind: now by the signal itself,
    // as the shell expects.
    corvane::StopRequests::EndBySignal();
    return status;
}
