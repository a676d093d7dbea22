/*
 * Joins the game data to a seeded random source, a clock moved by its caller and a sound recorder,
 * all held in one object, and then runs the two opening game steps on request.
 */
#include "headless/HeadlessGame.h"

#include "ai/ComputerPlayer.h"
#include "ai/ExpertPlayer.h"
#include "game/CardModel.h"
#include "game/HandSetUp.h"

#include <algorithm>

namespace corvane {

namespace {

PlayOptions PlayOptionsOf(const GameOptions& options)
{
    PlayOptions play;
    play.PlayerCount = options.PlayerCount;
    // Partnerships need exactly four players: asked for with a PlayerCount of 3, they are turned
    // off here.
    play.Partnerships = options.Partnerships && options.PlayerCount == 4;
    play.SlowAnimation = options.SlowAnimation;
    play.Levels = options.Levels;
    return play;
}

} // namespace

HeadlessGame::HeadlessGame(const GameOptions& options)
    : g(PlayOptionsOf(options)), Random(options.Seed), Clock(options.StartTick)
{
    // These pointers lead to this object's own members, so they hold only while it stays in place.
    g.Svc = {&Random, &Clock, &Sound, &ChooseCard};
    if (std::find(g.Levels.begin(), g.Levels.end(), OpponentLevel::Expert) != g.Levels.end()) {
        Expert = std::make_unique<ExpertSeats>(ExpertSeedOf(options.Seed));
        g.Svc.Expert = Expert.get();
    }
}

void HeadlessGame::Start()
{
    ChooseNames(g);
    NewHand(g);
}

} // namespace corvane
