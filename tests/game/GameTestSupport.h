#pragma once
// Small helpers for the game-flow tests: cards written as text ("C9" is the
// C of rank 9), a prepared game and quick ways to lay cards out.

#include "CardText.h"
#include "game/GameData.h"
#include "headless/HeadlessGame.h"

#include <memory>
#include <string_view>
#include <vector>

namespace corvane::test {

inline int16 Card(std::string_view text) { return CardId(text); }

inline PlayOptions OptionsFor(int16 players, bool partnerships = false, bool slow = false)
{
    PlayOptions options;
    options.PlayerCount = players;
    options.Partnerships = partnerships;
    options.SlowAnimation = slow;
    return options;
}

// Card tables and layout filled, hand 1 under way, nothing dealt; heap-held,
// the game data is large.
std::unique_ptr<HeadlessGame> PreparedGame(int16 players = 4, bool partnerships = false, bool slow = false,
                                           std::uint32_t seed = 1);

// Puts the cards on the table in the order given, as landed cards.
void PutOnTable(GameData& g, std::string_view cards);

// Gives the seat these cards in slots 0.., present and at rest.
void GiveHand(GameData& g, int16 seat, std::string_view cards);

// Card ids of the present slots of a hand, slot order.
std::vector<int16> PresentCards(const GameData& g, int16 seat);

} // namespace corvane::test

namespace corvane::test {

// Passes the draws of another source through and keeps them.
class RecordingRandom final : public RandomSource {
public:
    explicit RecordingRandom(RandomSource& inner) : inner_(inner) {}
    float Draw() override
    {
        Draws.push_back(inner_.Draw());
        return Draws.back();
    }
    std::vector<float> Draws;

private:
    RandomSource& inner_;
};

// Dispatcher steps until the state is `until` or `limit` steps have run;
// the number of steps taken.
int StepUntil(GameData& g, StateId until, int limit = 100000);

} // namespace corvane::test
