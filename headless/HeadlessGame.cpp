#include "headless/HeadlessGame.h"

#include "ai/ComputerPlayer.h"
#include "game/CardModel.h"
#include "game/HandSetUp.h"

namespace corvane {

namespace {

PlayOptions PlayOptionsOf(const GameOptions& options)
{
    PlayOptions play;
    play.PlayerCount = options.PlayerCount;
    play.Partnerships = options.Partnerships && options.PlayerCount == 4;
    play.SlowAnimation = options.SlowAnimation;
    return play;
}

} // namespace

HeadlessGame::HeadlessGame(const GameOptions& options)
    : g(PlayOptionsOf(options)), Random(options.Seed), Clock(options.StartTick)
{
    g.Svc = {&Random, &Clock, &Sound, &ChooseCard};
}

void HeadlessGame::Start()
{
    ChooseNames(g);
    NewHand(g);
}

} // namespace corvane
