// Corvane: the options dialog, then the game.

#include "app/StartSequence.h"
#include "app/dialog/RunStartupDialog.h"
#include "resources/AppPath.h"

int main(int argc, char** argv)
{
    const std::filesystem::path appPath = corvane::AppPath();
    corvane::StartOptions options;
    if (!corvane::RunStartupDialog(argc, argv, options))
        return 0;
    return corvane::StartGame(appPath, options);
}
