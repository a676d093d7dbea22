#include "headless/HeadlessGame.h"

#include "ai/ComputerPlayer.h"
#include "game/CardModel.h"
#include "game/HandSetUp.h"

namespace corvane {

HeadlessGame::HeadlessGame(const GameOptions& options) : Random(options.Seed), Clock(options.StartTick)
{
    g.Svc = {&Random, &Clock, &Sound, &ChooseCard};
    g.PlayerCount = options.PlayerCount;
    g.Partnerships = options.Partnerships && options.PlayerCount == 4;
    g.SlowAnimation = options.SlowAnimation;
}

void HeadlessGame::Prepare()
{
    ComputeLayout(g);
    BuildCardTable(g);
}

void HeadlessGame::Start()
{
    Prepare();
    ChooseNames(g);
    NewHand(g);
}

} // namespace corvane
