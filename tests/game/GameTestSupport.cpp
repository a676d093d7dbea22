/*
 * Builds the positions from which the game-flow tests start and runs them onward. PreparedGame
 * returns a started game, PutOnTable and GiveHand overwrite its card records together with the
 * matching id lists and counts, and StepUntil drives the dispatcher from there.
 */
#include "GameTestSupport.h"

#include "game/CardModel.h"
#include "game/HandSetUp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::test {

std::unique_ptr<HeadlessGame> PreparedGame(int16 players, bool partnerships, bool slow, std::uint32_t seed)
{
    GameOptions options; // the headless game's: seed and clock besides the play options
    options.Seed = seed;
    options.PlayerCount = players;
    options.Partnerships = partnerships;
    options.SlowAnimation = slow;
    auto game = std::make_unique<HeadlessGame>(options);
    game->Start();
    return game;
}

void PutOnTable(GameData& g, std::string_view cards)
{
    g.TableCount = 0;
    g.TableIdCount = 0;
    for (int16 id : Cards(cards)) {
        CardRec& rec = g.Table[static_cast<std::size_t>(g.TableCount)];
        rec.Card = id;
        rec.Present = true;
        rec.FaceUp = true;
        rec.Moving = false;
        // Fixed places 20 px apart, so the third card lies at x 340 and tests can work out
        // distances.
        rec.X = static_cast<float>(300 + 20 * g.TableCount);
        rec.Y = 200;
        g.TableIds[static_cast<std::size_t>(g.TableIdCount++)] = id;
        ++g.TableCount;
    }
    g.TrickCardCount = g.TableCount;
}

// Slots beyond the given cards are left alone, so a shorter hand given later would still show the
// old ones as present.
void GiveHand(GameData& g, int16 seat, std::string_view cards)
{
    const auto s = static_cast<std::size_t>(seat);
    int16 slot = 0;
    for (int16 id : Cards(cards)) {
        CardRec& rec = g.Seat[s].Hand[static_cast<std::size_t>(slot)];
        rec.Card = id;
        rec.Present = true;
        rec.Moving = false;
        rec.FaceUp = seat == 0;
        rec.X = rec.HomeX;
        rec.Y = rec.HomeY;
        g.Seat[s].HandIds[static_cast<std::size_t>(slot)] = id;
        ++slot;
    }
    g.Seat[s].HandCount = slot;
}

std::vector<int16> PresentCards(const GameData& g, int16 seat)
{
    std::vector<int16> ids;
    for (int i = 0; i < HandSlotsUsed; ++i) {
        const CardRec& rec = g.Seat[static_cast<std::size_t>(seat)].Hand[static_cast<std::size_t>(i)];
        if (rec.Present) {
            ids.push_back(rec.Card);
        }
    }
    return ids;
}

} // namespace corvane::test

#include "game/StateMachine.h"

namespace corvane::test {

int StepUntil(GameData& g, StateId until, int limit)
{
    int steps = 0;
    // The state is tested first, so a game already there takes 0 steps. A result equal to the
    // limit may mean that the state was not reached.
    while (g.GameState != until && steps < limit) {
        DispatchState(g);
        ++steps;
    }
    return steps;
}

} // namespace corvane::test
